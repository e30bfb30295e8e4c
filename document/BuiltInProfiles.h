#pragma once

#include <string>
#include <vector>

// The bevels the program carries in its own code, as the scene text of one profile block each ("begin
// ProfileI" .. "end ProfileI"), in the order the pickers list them. Every bevel runs from the front face
// (y 0) to the back face (y 100), x being its offset from the outline.

constexpr int kBuiltInProfileCount = 107;

// The lines of all blocks, one line per element; made once and kept for the process.
const std::vector<std::string>& builtInProfileLines();
// The names in listing order.
const char* const* builtInProfileNames();
