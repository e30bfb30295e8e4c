#pragma once

#include "text/TextBlock.h"
#include "tests/foundation/RecordTextSupport.h"
#include "tests/scene/SceneTestSupport.h"

#include <string>

// A text block's characters as text (the low byte of each code).
std::string textOf(const TextBlock& block);
// Fills an empty block with the text, every character in the run.
void typeText(TextBlock& block, const char* text, const TextAttr& run);
