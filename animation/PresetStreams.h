#pragma once

#include <string>

class AFileIO;
class CommandEnabler;

// The reading and writing steps every animation preset file shares.

// Processes commands until the stream's object stack is back at `baseDepth`, the input ends or a command
// fails; every warning or error the reader leaves is shown as it comes. 0 (also for input that ends early, so
// what was read is applied, and the user is told the file was cut), or the failing command's code. openAtEnd
// blocks are left open by the format at its end, and count as closed there.
int readPresetCommands(AFileIO& io, int baseDepth, int openAtEnd = 0);
// A block's end line as preset files have it: flush left and followed by an empty line.
int writePresetEndLine(AFileIO& io, const CommandEnabler& object);
// The object's body, one blank in: the stream's root level, whichever object the stream was made for.
int writePresetBody(AFileIO& io, CommandEnabler& object);
// Opens a preset file for reading: 0, or -1 when it is not a regular file or cannot be opened.
int openPresetInput(AFileIO& io, const std::string& path);
// Tells the user why a preset operation was refused or failed.
void showPresetMessage(const std::string& text);
// The message of a preset that could not be written.
std::string presetNotSaved(const std::string& path);
