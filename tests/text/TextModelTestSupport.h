#pragma once

#include "text/TextBlock.h"
#include "tests/scene/SceneTestSupport.h"

#include <string>

// The keyword lines of one record, as its block in a file holds them.
std::string recordText(CommandEnabler& record);
// Reads a record's block ("begin <class>" ... "end <class>") from text into the record; the reader's result.
int readRecord(const std::string& text, CommandEnabler& record);
// A text block's characters as text (the low byte of each code).
std::string textOf(const TextBlock& block);
// Fills an empty block with the text, every character in the run.
void typeText(TextBlock& block, const char* text, const TextAttr& run);
