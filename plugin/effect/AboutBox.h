#pragma once

#include <cstddef>

#include "platform/hostsdk/HostTypes.h"

// The size of the plug-in's file name buffer, its NUL included.
inline constexpr size_t kPluginFileNameSize = 1024;

// The loaded effect library's file name without its folder, cut to fit `size` bytes (at a character
// boundary); empty when the loader does not know the library.
void pluginFileName(char* out, size_t size);
// The about text (product, version, the maker's notice and the plug-in's name) written into a message field of
// `fieldSize` bytes: cut to fit at a character boundary, never past the field.
void writeAboutText(char* field, size_t fieldSize, const char* fileName);
// The about command: the text goes into the reply's message field, which the host shows as the about box. 0.
int showAboutBox(hostsdk::HostReply* outData);
