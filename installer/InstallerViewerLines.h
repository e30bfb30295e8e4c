#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines the installer shows of its release notes and licence. Its texts are read line by line with every
// carriage return and every line feed ending a line, so a CR LF pair is followed by an empty line; an empty line
// shows as one blank; a line of more than 10239 bytes comes in pieces of that length. A line longer than 70
// characters breaks before the last blank among its characters 1 to 70 (the rest starts with that blank and
// breaks again the same way); one with no blank there is cut after 70 characters.
std::vector<std::string> readInstallerViewerLines(const char* path);
void appendInstallerWrappedLines(std::string_view line, std::vector<std::string>& out);
