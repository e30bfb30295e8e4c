#pragma once

#include "foundation/CommandEnabler.h"

class CommandIO;
class NameTable;

// Keyword handlers that the object classes share in their scene text.
namespace objectkeywords {

// Part numbers and stack indices read from a file: parts are 0 to 5, and no list grows beyond this.
constexpr long kMaxFileIndex = 255;

// Reads a decimal integer token; false when there is none.
bool readIndex(CommandIO* io, long* value);
// The smoothness an older file's flatness value stands for.
double smoothnessFromFlatness(double flatness, bool render);

// "selected", "material", "hardShadingAngle", the fragment keys in their second spelling, the old mapping keys
// (read and ignored), "flatPreview", "flatRender", "smoothnessPreview" and "smoothnessRender".
void registerShared(NameTable& table);
CommandHandler backMaterialHandler();

} // namespace objectkeywords
