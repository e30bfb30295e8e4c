#pragma once

#include <string>
#include <vector>

// The words of one line of the test host's keyword texts: blanks separate, '"' quotes, '#' comments out the
// rest of the line.
std::vector<std::string> keywordWords(const std::string& line);
std::vector<std::string> textLines(const std::string& text);
bool readWholeFile(const std::string& path, std::string& out);
std::string folderOf(const std::string& path);
std::string resolvedPath(const std::string& folder, const std::string& path);
