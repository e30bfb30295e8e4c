// Texts of the program are ANSI (Windows-1252) bytes; cairo and fontconfig want UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kinemora::win {

std::string ansiToUtf8(std::string_view ansi);

} // namespace kinemora::win
