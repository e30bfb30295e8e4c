// formatLineFast: printf's common conversions without its general formatter.
#include "foundation/FastLineFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum class Length { Plain, Long, LongLong };

constexpr int kFixedDecimals = 6;

// The output so far; a put fails when its piece would leave no room for the NUL.
struct Output {
    char* at;
    char* end; // the last byte, kept for the NUL

    bool put(const char* text, size_t n) {
        if (static_cast<size_t>(end - at) < n) return false;
        std::memcpy(at, text, n);
        at += n;
        return true;
    }
    bool put(char c) {
        if (at == end) return false;
        *at++ = c;
        return true;
    }
};

template <typename Integer>
bool putInteger(Output& out, Integer value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return out.put(digits, static_cast<size_t>(result.ptr - digits));
}

// glibc writes the sign of a NaN ("-nan") and of an infinity; std::to_chars writes the same words.
bool putFixed(Output& out, double value) {
    if (std::isnan(value)) return std::signbit(value) ? out.put("-nan", 4) : out.put("nan", 3);
    if (std::isinf(value)) return std::signbit(value) ? out.put("-inf", 4) : out.put("inf", 3);
    const auto result = std::to_chars(out.at, out.end, value, std::chars_format::fixed, kFixedDecimals);
    if (result.ec != std::errc()) return false;
    out.at = result.ptr;
    return true;
}

bool putSigned(Output& out, Length length, va_list* args) {
    switch (length) {
    case Length::Plain: return putInteger(out, va_arg(*args, int));
    case Length::Long: return putInteger(out, va_arg(*args, long));
    case Length::LongLong: return putInteger(out, va_arg(*args, long long));
    }
    return false;
}

bool putUnsigned(Output& out, Length length, va_list* args) {
    switch (length) {
    case Length::Plain: return putInteger(out, va_arg(*args, unsigned));
    case Length::Long: return putInteger(out, va_arg(*args, unsigned long));
    case Length::LongLong: return putInteger(out, va_arg(*args, unsigned long long));
    }
    return false;
}

// One conversion after its '%'; moves `format` past it. False for a conversion left to vsnprintf.
bool putConversion(Output& out, const char*& format, va_list* args) {
    Length length = Length::Plain;
    if (*format == 'l') {
        ++format;
        length = Length::Long;
        if (*format == 'l') {
            ++format;
            length = Length::LongLong;
        }
    }
    switch (*format++) {
    case 'd':
    case 'i': return putSigned(out, length, args);
    case 'u': return putUnsigned(out, length, args);
    case 'f': return length != Length::LongLong && putFixed(out, va_arg(*args, double));
    case 's': {
        if (length != Length::Plain) return false;
        const char* text = va_arg(*args, const char*);
        return text != nullptr && out.put(text, std::strlen(text));
    }
    case '%': return length == Length::Plain && out.put('%');
    default: return false;
    }
}

} // namespace

// The arguments are read through a copy held here, so that the helpers can share one position in them.
int formatLineFast(char* out, int capacity, const char* format, va_list args) {
    if (capacity <= 0) return -1;
    Output output{out, out + capacity - 1};
    va_list own;
    va_copy(own, args);
    bool handled = true;
    // The literal parts are short (a keyword, a blank, a quote, the line break): copied a byte at a time.
    while (handled && *format) {
        if (*format != '%') {
            handled = output.put(*format++);
            continue;
        }
        ++format;
        handled = putConversion(output, format, &own);
    }
    va_end(own);
    if (!handled) return -1;
    *output.at = 0;
    return static_cast<int>(output.at - out);
}
