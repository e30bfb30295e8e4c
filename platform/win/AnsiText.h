// Texts of the program are ANSI (Windows-1252) bytes; cairo and fontconfig want UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kinemora::win {

std::string ansiToUtf8(std::string_view ansi);
// Characters that Windows-1252 lacks, and broken sequences, become '?'.
std::string utf8ToAnsi(std::string_view utf8);

} // namespace kinemora::win
