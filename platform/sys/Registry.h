#pragma once

#include <cstdint>

// A stand-in for the system registry: keys and values kept in a keyword file "Registry" in the user's
// configuration folder ($XDG_CONFIG_HOME/Orvalis). Key paths and value names compare without case, as the calling
// code expects. Only string and 32-bit number values are kept; the file's text is described in RegistryText.h.
using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_INVALID_PARAMETER = 87;

constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

LONG RegOpenKeyExA(HKEY parent, const char* subKey, DWORD options, REGSAM access, PHKEY result);
// Opens the key, creating it and the keys above it when missing.
LONG RegCreateKeyA(HKEY parent, const char* subKey, PHKEY result);
// Copies the value into data (strings with their NUL). With data null only the size is answered; a buffer too
// small answers ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Stores a value and writes the registry file (a temporary file renamed over the old one).
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);

// The file behind the stand-in, for tests and diagnostics; empty when no configuration folder is known.
const char* registryFilePath();
