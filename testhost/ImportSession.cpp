/*
 * Runs one import from command-line options. The options first configure an ImportHost, then
 * EffectLoader opens the library and its entry symbol is handed to the host to load. The host is
 * fully configured before that load, so a forced failure or withheld suite is already in place.
 * The file is imported only when the load answered 0.
 */
#include "testhost/ImportSession.h"

#include <cstdlib>
#include <string>

#include "testhost/EffectLoader.h"
#include "testhost/ImportHost.h"

int runImportSession(int argc, char** argv, std::ostream& out, std::ostream& errors) {
    std::string library, file;
    bool print = false;
    ImportHost host;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Counts the arguments after this one: with argc 5 and i 3, one is left. An option short
        // of its values matches no branch and ends in the error below.
        const int left = argc - i - 1;
        if (option == "--importer" && left >= 1) {
            library = argv[++i];
        } else if (option == "--import" && left >= 1) {
            file = argv[++i];
        } else if (option == "--answer" && left >= 1) {
            host.setAnswer(std::atoi(argv[++i]));
        } else if (option == "--no-file-type") {
            host.setGivesFileType(false);
        } else if (option == "--print") {
            print = true;
        } else if (option == "--fail" && left >= 3) {
            host.failCall(argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
            i += 3;
        } else if (option == "--withhold" && left >= 2) {
            host.withholdSuite(argv[i + 1], std::atoi(argv[i + 2]));
            i += 2;
        } else {
            errors << argv[0] << ": unknown or incomplete option " << option << "\n";
            return 2;
        }
    }
    if (library.empty()) {
        errors << "usage: " << argv[0]
               << " --importer <library> [--import <file>] [--answer <n>] [--no-file-type]"
                  " [--fail <function> <nth> <error>] [--withhold <suite> <version>] [--print]\n";
        return 2;
    }
    EffectLoader loader;
    std::string error;
    if (!loader.load(library, error)) {
        errors << argv[0] << ": " << error << "\n";
        return 2;
    }
    const auto entry = reinterpret_cast<hostsdk::GeneralPluginEntryPoint>(loader.entrySymbol());
    int result = host.load(entry, library);
    out << "load " << result << "\n";
    // Without --import the load's own result decides the exit code.
    if (result == 0 && !file.empty()) {
        bool importable = false;
        result = host.import(file, &importable);
        out << "importable " << (importable ? 1 : 0) << "\nresult " << result << "\n";
    }
    if (print) host.describe(out);
    return result == 0 ? 0 : 1;
}
