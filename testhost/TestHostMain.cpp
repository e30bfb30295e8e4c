// km-testhost: a compositing host of our own for the effect.
//   km-testhost --effect <library> --comp <file> --script <file> --out <folder>
// Loads the effect library through its manifest, drives the composition's effect instance through the
// script's host steps and writes every output world into the folder.
//   km-testhost --importer <library> --import <project.ova> --answer <n> --print
// Loads a general plug-in that imports files and imports the file (ImportSession.h).
#include "testhost/Composition.h"
#include "testhost/EffectLoader.h"
#include "testhost/HostScript.h"
#include "testhost/ImportSession.h"
#include "testhost/KeywordLines.h"
#include "testhost/TestHost.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--importer") == 0) return runImportSession(argc, argv, std::cout, std::cerr);
    std::string effect, comp, script, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--effect")
            effect = argv[i + 1];
        else if (option == "--comp")
            comp = argv[i + 1];
        else if (option == "--script")
            script = argv[i + 1];
        else if (option == "--out")
            out = argv[i + 1];
    }
    if (effect.empty() || comp.empty() || script.empty() || out.empty() || argc != 9) {
        std::fprintf(stderr, "usage: %s --effect <library> --comp <file> --script <file> --out <folder>\n", argv[0]);
        return 2;
    }
    Composition composition;
    std::string error;
    if (!readCompositionFile(comp, composition, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    std::string steps;
    if (!readWholeFile(script, steps)) {
        std::fprintf(stderr, "%s: %s cannot be read\n", argv[0], script.c_str());
        return 2;
    }
    mkdir(out.c_str(), 0755);
    EffectLoader loader;
    if (!loader.load(effect, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    TestHost host(loader.entry(), composition);
    host.setPluginPath(effect);
    return runHostScript(host, steps, out, std::cout);
}
