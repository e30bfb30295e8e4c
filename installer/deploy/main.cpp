// The deployment helper: puts the package's copies of the parallel run-time library into the root's system
// folders, "System32" into ROOT/lib and "SysWOW64" into ROOT/lib32, never replacing a file there. It shows no
// window. Arguments: the package folder (the folder holding "install files") and --root DIR; without a root the
// installer's setting or the user's own prefix is used. Exits 0 when every copy that the package carries is in
// place (copied now or there already), 1 when one could not be made, 2 when the root is unknown.
#include <cstring>
#include <string>

#include "foundation/InstallRoot.h"
#include "installer/InstallerSettings.h"
#include "installer/deploy/RuntimeCopy.h"

namespace {

// The first argument that is not the root option or its value.
const char* packageFolderArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0) {
            ++i;
            continue;
        }
        if (std::strncmp(argv[i], "--root=", 7) == 0) continue;
        return argv[i];
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const char* package = packageFolderArgument(argc, argv);
    // Never the current folder: without a package there is nothing to deploy.
    if (package == nullptr || *package == 0) return 0;
    const InstallerSettings settings = readInstallerSettings();
    const std::string rootFolder = chooseInstallRootFolder(commandLineRoot(argc, argv), settings);
    if (rootFolder.empty()) return 2;
    const InstallRoot root(rootFolder);
    const std::string installFiles = std::string(package) + "/install files/";
    const RuntimeCopyResult copies[] = {
        copyRuntimeFile(installFiles + "System32/" + settings.runtimeFile, root.systemFolder(), settings.runtimeFile),
        copyRuntimeFile(installFiles + "SysWOW64/" + settings.runtimeFile, root.system32BitFolder(),
                        settings.runtimeFile),
    };
    for (const RuntimeCopyResult result : copies)
        if (result == RuntimeCopyResult::Failed) return 1;
    return 0;
}
