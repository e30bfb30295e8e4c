#pragma once

#include <cstddef>

// Copies a text into a fixed field of `size` bytes: at most size - 1 characters and the end
// mark, so a longer text is cut instead of written past the field. Null copies as empty.
void ovCopyTextField(char* field, std::size_t size, const char* text);
