#pragma once

#include <string>

namespace orvalis {

// The part of a path from its last "." on; empty when there is none.
std::string fileExtension(const std::string& path);
// Whether an installed font's file is one the readers take: ".pfa" or ".pfb" for Type 1, ".ttf", ".otf" or
// ".ttc" for the sfnt reader (in any letter case).
bool isType1FontFile(const std::string& path);
bool isSfntFontFile(const std::string& path);

} // namespace orvalis
