#pragma once

#include <string>

// The small texts of a package's "install files": their first lines, and what the installer accepts of them.

// The first line of the file (read as bytes, ended by CR or LF, at most 1023 bytes); false when the file cannot
// be opened.
bool readFirstLine(const char* path, std::string& line);
// A product name names a folder made in the chosen location: one folder name of at most 255 bytes, not "." or
// "..", without '/', '\' or control bytes. The empty name is allowed (the location itself is the target).
bool isAcceptableProductName(const std::string& name);
// A post-install address is opened only when it is a web address (http or https).
bool isWebAddress(const std::string& address);
