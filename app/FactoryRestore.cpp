// The restore of factory files: the shipped copies beside the program back into the user's libraries.
#include "app/FactoryRestore.h"

#include "animation/PresetPaths.h"
#include "app/VellFrameManager.h"
#include "app/VellPrefs.h"
#include "document/SwatchFiles.h"
#include "document/VellSceneManager.h"
#include "foundation/FilePath.h"
#include "foundation/LibraryFolders.h"
#include "foundation/LibraryInstaller.h"

#include <filesystem>
#include <system_error>

namespace {

// Works out where the factory copies and the user's libraries lie, then installs one over the
// other. An empty path stands for a place that is not known, and the two restore helpers skip it.
// What a choice decides is only whether an existing target is replaced.
constexpr char kCustomEdgeFolder[] = "Custom Edges";

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is returned.
std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

void restoreFolder(const std::string& factory, const char* name, const std::string& target, bool replace) {
    const std::string source = factory + "/" + name;
    // With an error code the check does not throw; a folder that cannot be read counts as missing.
    std::error_code unreadable;
    // Without a factory copy the user's library stays whatever it is, even missing.
    if (factory.empty() || target.empty() || !std::filesystem::is_directory(source, unreadable)) return;
    installLibraryFolder(nullptr, nullptr, source.c_str(), target.c_str(), replace);
}

// The factory copy is looked for under the target's own file name, directly in the factory folder.
void restoreFile(const std::string& factory, const std::string& target, bool replace) {
    if (factory.empty() || target.empty()) return;
    installLibraryFile((factory + "/" + fileNameOf(target)).c_str(), target.c_str(), replace);
}

} // namespace

FactoryFileTargets programFactoryTargets(const VellPrefs* prefs, const VellFrameManager* frames) {
    FactoryFileTargets targets;
    FilePath factory;
    supportFilePath(factory, nullptr);
    // A factory folder set in the preferences goes before the support folder.
    targets.factory = prefs != nullptr && !prefs->folders().factory.empty() ? prefs->folders().factory : factory.text();
    targets.libraryRoot = libraryRootPath();
    targets.presetFolder = presetRootFolder(false);
    if (prefs != nullptr && !prefs->folders().documentsLibrary.empty())
        targets.customEdgeFolder = prefs->folders().documentsLibrary + "/" + kCustomEdgeFolder;
    targets.prefsFile = VellSceneManager::prefsFilePath();
    if (frames != nullptr)
        for (int list = 0; list < 3; ++list) targets.workspaceFiles[list] = frames->workspaceFilePath(list);
    return targets;
}

void restoreFactoryCopies(const FactoryFileTargets& targets, const FactoryRestoreChoice& choice) {
    const std::string& factory = targets.factory;
    const std::string root = targets.libraryRoot;
    // An empty root must stay empty: joined with the name it would become "/Orvalis Swatches" and
    // get past the check in restoreFolder.
    for (const char* library : {"Orvalis Swatches", "Orvalis Environments", "Orvalis Maps"})
        restoreFolder(factory, library, root.empty() ? root : root + "/" + library, choice.swatches);
    restoreFolder(factory, "Orvalis Gradients", root.empty() ? root : root + "/Orvalis Gradients",
                  choice.gradientPresets);
    restoreFolder(factory, "Animator Presets", targets.presetFolder, choice.animationPresets);
    // No choice covers the custom edges, so an existing folder is not replaced.
    restoreFolder(factory, kCustomEdgeFolder, targets.customEdgeFolder, false);
    for (const std::string& workspace : targets.workspaceFiles) restoreFile(factory, workspace, choice.workspaces);
    restoreFile(factory, targets.prefsFile, choice.userPreferences);
}
