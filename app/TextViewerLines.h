#pragma once
// The display lines of the text file viewer: the file's lines wrapped at 70 columns.

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kViewerWrapColumn = 70;

// Appends the display lines of one line of the file. A longer line breaks at a space found from column 70
// back towards column 1 (looking at each group of five from its right end); the display line ends with that
// space and the rest starts with it again. A line with no space in columns 1 to 70 is cut after 70 characters.
void appendWrappedLines(std::string_view line, std::vector<std::string>& out);

// The display lines of the whole file in file order: each line of the file (an empty line as one space, a
// carriage return with its line feed as one line end, a line of more than 10239 characters in pieces of that
// length), wrapped. Empty when the file cannot be opened.
std::vector<std::string> readViewerLines(const char* path);
