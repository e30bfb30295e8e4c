// The texts of the panels' interface-state records: tool names, paths and camera names are written between
// double quotes with their quotes escaped, and read back whole, however long.
#pragma once

#include <functional>
#include <string>

class CommandIO;
class SceneX;

// A word or a quoted text, whole; 0, or -1 when nothing could be read.
int readWholeToken(CommandIO* io, std::string& out);
// The text between double quotes as the keyword format reads it back.
std::string quotedText(const std::string& text);
// The shelf's Mode, Tool and SubTool lines, by their tools' names.
void writeToolShelfLines(CommandIO* io, int mode, int tool, int subTool);
// Whether the document scene a record is written with is the Prefs file's (which keeps no background picture).
bool writingPrefsOf(const std::function<SceneX*()>& documentScene);
