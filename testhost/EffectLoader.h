#pragma once

#include <string>

#include "platform/hostsdk/HostTypes.h"

// An effect (or other plug-in) library loaded with dlopen, its entry point named by the manifest beside it (for
// "libNAME.so", "NAME.manifest" in the same folder, with the line: entry <symbol>).
class EffectLoader {
public:
    EffectLoader() = default;
    ~EffectLoader();
    EffectLoader(const EffectLoader&) = delete;
    EffectLoader& operator=(const EffectLoader&) = delete;

    // True when the library and its entry point were found; else `error` says why.
    bool load(const std::string& libraryPath, std::string& error);
    hostsdk::EffectEntryPoint entry() const { return entry_; }
    // The entry point as the library exports it, for a plug-in of another kind (a general plug-in).
    void* entrySymbol() const { return symbol_; }

private:
    void* library_ = nullptr;
    hostsdk::EffectEntryPoint entry_ = nullptr;
    void* symbol_ = nullptr;
};

// The manifest's path for a library path.
std::string manifestPathFor(const std::string& libraryPath);
