#pragma once

#include <string>

// The texts the layer rows build, each held to the 255 bytes a menu item or a dump line has room for and cut at a
// character boundary, however deep the tree or long the name.
inline constexpr int kLayerTextLimit = 255;

// Three spaces per depth level, then the text (the indented parent-choice menus).
std::string indentMenuText(const char* text, int depth);
// Five spaces per depth level, "Name: ", the name and a line break.
std::string dumpLine(const char* name, int depth);
// The same line into a buffer the caller keeps, so that a dump of many rows reuses one.
void writeDumpLine(std::string& line, const char* name, int depth);
// The text cut to at most `limit` bytes without splitting a UTF-8 character.
std::string cutAtCharacter(std::string text, int limit);
