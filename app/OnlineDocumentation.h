#pragma once

#include <string>

// The address of a product's online documentation: the documentation site, "online_docs/", the product's
// folder, "/" and the program's version as major.minor, with spaces turned into underscores.
std::string onlineDocumentationAddress(const std::string& site, const char* productFolder);

// Opens the address with the user's program for it, only when it is an http or https address (a setting can
// hold anything, and nothing but a web page may be opened from it). True when a program was started.
bool openOnlineDocumentation(const std::string& address);
