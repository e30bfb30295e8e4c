// ovTextField: copies a text into a fixed field of `size` bytes.
#include "toolkit/ovTextField.h"

#include <cstring>

void ovCopyTextField(char* field, std::size_t size, const char* text) {
    if (size == 0) return;
    const std::size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = '\0';
}
