#pragma once

#include <string>

// Module handles and file names over the dynamic loader. A module handle is the load address of an executable
// or shared library; the null handle stands for the process's executable.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;

// The module holding the given code or data address; null when the loader does not know the address.
HMODULE moduleContaining(const void* address);
// The full path of a module's file (the executable for null); false when it cannot be found.
bool moduleFileName(HMODULE module, std::string& out);
