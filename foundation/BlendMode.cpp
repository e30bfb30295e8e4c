// BlendMode: how a layer's colour is composited onto what lies beneath it.
#include "foundation/BlendMode.h"

#include <cstring>

namespace {

const char* const kNames[] = {"Normal", "Screen",     "Multiply",   "Overlay",
                              "Add",    "MagicGlue1", "MagicGlue2", "MagicGlue3"};
constexpr int kModeCount = sizeof kNames / sizeof kNames[0];

} // namespace

const char* blendModeName(int code) {
    if (code < 1 || code > kModeCount) return kNames[0];
    return kNames[code - 1];
}

int parseBlendMode(const char* name) {
    if (name == nullptr) return kBlendNormal;
    for (int i = 0; i < kModeCount; ++i) {
        if (std::strcmp(name, kNames[i]) == 0) return i + 1;
    }
    return kBlendNormal;
}
