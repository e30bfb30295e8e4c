// EffectLoader: an effect library and the entry point its manifest names.
#include "testhost/EffectLoader.h"

#include "testhost/KeywordLines.h"

#include <dlfcn.h>

std::string manifestPathFor(const std::string& libraryPath) {
    const std::string folder = folderOf(libraryPath);
    std::string name = libraryPath.substr(libraryPath.rfind('/') == std::string::npos ? 0 : libraryPath.rfind('/') + 1);
    if (name.rfind("lib", 0) == 0) name = name.substr(3);
    const size_t dot = name.find(".so");
    if (dot != std::string::npos) name = name.substr(0, dot);
    return folder + "/" + name + ".manifest";
}

EffectLoader::~EffectLoader() {
    if (library_ != nullptr) dlclose(library_);
}

bool EffectLoader::load(const std::string& libraryPath, std::string& error) {
    std::string manifest;
    const std::string manifestPath = manifestPathFor(libraryPath);
    if (!readWholeFile(manifestPath, manifest)) {
        error = manifestPath + ": no manifest beside the library";
        return false;
    }
    std::string entryName;
    for (const std::string& line : textLines(manifest)) {
        const std::vector<std::string> words = keywordWords(line);
        if (words.size() == 2 && words[0] == "entry") entryName = words[1];
    }
    if (entryName.empty()) {
        error = manifestPath + ": the manifest names no entry point";
        return false;
    }
    // The library's own copies of everything it links stay its own.
    library_ = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : "the library cannot be loaded";
        return false;
    }
    symbol_ = dlsym(library_, entryName.c_str());
    entry_ = reinterpret_cast<hostsdk::EffectEntryPoint>(symbol_);
    if (entry_ == nullptr) {
        error = libraryPath + ": no entry point " + entryName;
        return false;
    }
    return true;
}
