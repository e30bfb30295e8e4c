#pragma once

#include <cstdarg>

// The common conversions of a printf format written without the C library's general formatter: "%d" and "%i",
// "%u", each also with "l" or "ll"; "%f" and "%lf" (six decimals, the digits glibc writes, "inf", "-inf", "nan",
// "-nan"); "%s" of a non-null text; and "%%". The text is the same, byte for byte, as vsnprintf's.
//
// Answers the length written (the NUL follows it), or -1 when the format holds anything else (a flag, a width,
// a precision, another conversion or length), a null text, or when the text would not fit in `capacity` bytes
// with its NUL: the caller then formats with vsnprintf from a copy of the arguments taken before this call.
int formatLineFast(char* out, int capacity, const char* format, va_list args);
