// Resources compiled into the program from the text files of the source tree.
#pragma once

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

HMODULE GetModuleHandleA(const char* name);
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
// The same with the kind given as its number (RT_BITMAP, RT_RCDATA, ...).
HRSRC FindResourceA(HMODULE module, const char* name, UINT type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);
