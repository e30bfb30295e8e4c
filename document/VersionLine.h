#pragma once

#include <string>

// The parts of a project file's version line: "<product> (<platform> <edition>) v<major>.<minor>.<third>", or one
// of the fixed texts older releases wrote.
struct VersionFields {
    std::string product;
    std::string platform;
    std::string edition;
    int major = 0;
    int minor = 0;
    int third = 0;
};

// The product name of the running program; it also names the Prefs file.
constexpr const char* kRunningProductName = "Kinemora";

// The running program's version line.
std::string buildVersionLine();
VersionFields runningVersionFields();

// Fills the fields from a line (all empty and 0 first); true when the line is an older-format text. Never reads
// past the end of the line, whatever its parentheses.
bool parseVersionLine(const char* line, VersionFields& fields);
// The fields of an older release's fixed text, by exact comparison; empty and 0.0.0 for an unknown text.
void recognizeOlderVersionLine(const char* line, VersionFields& fields);
