// The texts of the panels' interface-state records: tool names, paths and camera names are written between
// double quotes with their quotes escaped, and read back whole, however long.
#pragma once

#include <string>

class CommandIO;

// A word or a quoted text, whole; 0, or -1 when nothing could be read.
int readWholeToken(CommandIO* io, std::string& out);
// The text between double quotes as the keyword format reads it back.
std::string quotedText(const std::string& text);
