#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvalis {

// The glyph names under which a Type 1 font may hold a character, in order of preference: the Adobe Glyph
// List's names, the "uniXXXX" and "uXXXX" forms, and for the no-break space and the soft hyphen the glyphs
// of the space and the hyphen.
std::vector<std::string> glyphNamesOf(uint32_t character);
// Whether a glyph name is one of the names of a character of ASCII or Windows code page 1252.
bool namesWindowsCharacter(const std::string& name);
// The glyph name of an Adobe standard encoding code, as "seac" names its base and accent characters, or null.
const char* standardEncodingName(int32_t code);
// The glyph name of an Adobe standard encoding code above ASCII used by "seac", or null.
const char* accentName(int32_t code);

} // namespace orvalis
