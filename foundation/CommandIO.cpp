// CommandIO: the token stream of the keyword text format.
#include "foundation/CommandIO.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/CommandEnabler.h"
#include "foundation/FastLineFormat.h"
#include "foundation/LastErrorText.h"
#include "foundation/OutOfMemory.h"

CommandIO::CommandIO(CommandEnabler* root, bool createMissingReferences)
    : stack_(12, 12), createMissingReferences_(createMissingReferences),
      line_(new (std::nothrow) char[lineBufferSize]) {
    if (!line_) throwOutOfMemory();
    line_[0] = 0;
    stack_.append(root);
}

CommandIO::~CommandIO() {
    delete[] line_;
}

int CommandIO::formatHex(const void* bytes, int n) {
    static const char digits[] = "0123456789abcdef";
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    const int fit = (lineBufferSize - 1) / 2;
    if (n > fit) n = fit;
    char* out = line_;
    for (int i = 0; i < n; ++i) {
        *out++ = digits[in[i] >> 4];
        *out++ = digits[in[i] & 15];
    }
    *out = 0;
    return 0;
}

int CommandIO::writeMessageLine() {
    return 0;
}

int CommandIO::hasInput() {
    return 1;
}

namespace {

enum class Scan { Double, Float, Int, Unsigned, UnsignedLong };

// Whether std::from_chars reads a token exactly as strtod would: it takes the same decimal, exponent, infinity
// and NaN forms and rounds the same way, but refuses a leading '+' and the hexadecimal form, and answers no
// value where strtod answers an overflow or underflow; those tokens go to the strto family.
bool fromCharsReads(const char* token) {
    const char* digits = *token == '-' ? token + 1 : token;
    return *token != '+' && !(digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

template <typename Real, Real (*strtoReal)(const char*, char**)>
bool convertReal(const char* token, Real* value) {
    if (fromCharsReads(token)) {
        Real v;
        const auto [end, error] = std::from_chars(token, token + std::strlen(token), v);
        if (error == std::errc()) {
            *value = v;
            return true;
        }
    }
    char* end = nullptr;
    const Real v = strtoReal(token, &end);
    if (end == token) return false;
    *value = v;
    return true;
}

// The formatted-scan conversions of the format ("%lf", "%f", "%d", "%u", "%lu"): the same numbers and prefixes
// convert as with scanf, without its per-call parsing of the format.
bool convertToken(const char* token, Scan kind, void* value) {
    char* end = nullptr;
    switch (kind) {
    case Scan::Double: return convertReal<double, std::strtod>(token, static_cast<double*>(value));
    case Scan::Float: return convertReal<float, std::strtof>(token, static_cast<float*>(value));
    case Scan::Int: {
        const long v = std::strtol(token, &end, 10);
        if (end == token) return false;
        *static_cast<int*>(value) = static_cast<int>(v);
        return true;
    }
    case Scan::Unsigned: {
        const unsigned long v = std::strtoul(token, &end, 10);
        if (end == token) return false;
        *static_cast<unsigned*>(value) = static_cast<unsigned>(v);
        return true;
    }
    case Scan::UnsignedLong: {
        const unsigned long v = std::strtoul(token, &end, 10);
        if (end == token) return false;
        *static_cast<unsigned long*>(value) = v;
        return true;
    }
    }
    return false;
}

} // namespace

bool CommandIO::acceptValue(const char* token, bool converted) {
    // A "begin" or "end" where a value should stand means the value is missing and the nesting follows: that is
    // a cut line, which the read must not step over.
    if (!converted && std::strcmp(token, "begin") != 0 && std::strcmp(token, "end") != 0) valueFault_ = true;
    return converted;
}

// A failed read stores 0 in the value it could not read, so that no caller is left with an uninitialised value.
int CommandIO::readDouble(double* value) {
    char token[tokenSize];
    if (readToken(token, sizeof token) == 0 &&
        acceptValue(token, convertToken(token, Scan::Double, value) && std::isfinite(*value)))
        return 0;
    *value = 0;
    return -1;
}

int CommandIO::readDoubles(double* values, int n) {
    for (int i = 0; i < n; ++i) {
        if (readDouble(values + i) != 0) {
            for (int j = i + 1; j < n; ++j) values[j] = 0;
            return -1;
        }
    }
    return 0;
}

int CommandIO::readDoubles6(double* values) {
    return readDoubles(values, 6);
}

int CommandIO::readMatrix(double* values) {
    return readDoubles(values, 16);
}

int CommandIO::readVector3(double* values) {
    return readDoubles(values, 3);
}

int CommandIO::readVector2(double* values) {
    return readDoubles(values, 2);
}

int CommandIO::readFloats(float* values, int count) {
    const int n = count == 4 ? 4 : 3;
    char token[tokenSize];
    for (int i = 0; i < n; ++i) {
        if (readToken(token, sizeof token) != 0 ||
            !acceptValue(token, convertToken(token, Scan::Float, values + i) && std::isfinite(values[i]))) {
            for (int j = i; j < n; ++j) values[j] = 0;
            return -1;
        }
    }
    return 0;
}

int CommandIO::readSwitch(int* value) {
    char token[tokenSize];
    if (readToken(token, sizeof token) == 0) {
        if (std::strcmp(token, "on") == 0) {
            *value = 1;
            return 0;
        }
        if (std::strcmp(token, "off") == 0) {
            *value = 0;
            return 0;
        }
        if (acceptValue(token, convertToken(token, Scan::Int, value))) return 0;
    }
    *value = 0;
    return -1;
}

int CommandIO::readUnsigned(unsigned* value) {
    char token[tokenSize];
    if (readToken(token, sizeof token) == 0 && acceptValue(token, convertToken(token, Scan::Unsigned, value))) return 0;
    *value = 0;
    return -1;
}

int CommandIO::readUnsignedLong(unsigned long* value) {
    char token[tokenSize];
    if (readToken(token, sizeof token) == 0 && acceptValue(token, convertToken(token, Scan::UnsignedLong, value)))
        return 0;
    *value = 0;
    return -1;
}

void CommandIO::pushObject(CommandEnabler* object) {
    stack_.append(object);
}

void CommandIO::popObject() {
    if (stack_.count() > 0) stack_.setCount(stack_.count() - 1);
}

CommandEnabler* CommandIO::topObject() const {
    return stack_.count() > 0 ? stack_[stack_.count() - 1] : nullptr;
}

void CommandIO::noteValueDamage(const char* keyword, const char* className, int line) {
    valueFault_ = false; // counted once, also when the keyword was read inside another keyword's handler
    if (damage_.count++ > 0) return;
    damage_.firstByte = bytePosition();
    damage_.firstLine = line;
    std::snprintf(damage_.keyword, sizeof damage_.keyword, "%s", keyword);
    std::snprintf(damage_.className, sizeof damage_.className, "%s", className);
}

bool CommandIO::endedInsideBlock(int baseDepth) const {
    if (depth() <= baseDepth) return false;
    const CommandEnabler* open = topObject();
    setLastErrorText("\rThe file ends inside a block of %s: it was cut short.", open ? open->className() : "");
    return true;
}

bool CommandIO::reportValueDamage() const {
    if (damage_.count == 0) return false;
    char where[48];
    if (damage_.firstLine > 0)
        std::snprintf(where, sizeof where, "line %d", damage_.firstLine);
    else
        std::snprintf(where, sizeof where, "byte %d", damage_.firstByte);
    const bool one = damage_.count == 1;
    setLastErrorText("Warning: %d unreadable value%s kept %s default%s; the first for command <<%s>> for class "
                     "<<%s>> at %s.",
                     damage_.count, one ? "" : "s", one ? "its" : "their", one ? "" : "s", damage_.keyword,
                     damage_.className, where);
    return true;
}

int CommandIO::processNextCommand() {
    CommandEnabler* top = topObject();
    if (!top) {
        setLastErrorText("Error processing command stack while loading scene.");
        return -1;
    }
    return top->dispatchCommand(this);
}

int CommandIO::readObject(CommandEnabler* object) {
    const int base = depth();
    pushObject(object);
    int result = 0;
    while (depth() > base && hasInput()) {
        const int r = processNextCommand();
        if (r == 0) continue;
        if (r != -3) result = r;
        break;
    }
    if (result == 0 && depth() > base + 1) {
        // A nested block was opened and never closed: the input was cut short.
        CommandEnabler* open = topObject();
        setLastErrorText("Scene error: input ended inside class <<%s>> at byte %d.", open ? open->className() : "",
                         bytePosition());
        result = -1;
    }
    while (depth() > base) popObject();
    if (result == 0) reportValueDamage();
    return result;
}

void CommandIO::noteRecovery(const char* format, ...) {
    char text[lastErrorTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    setLastErrorText("%s", text);
    ++recoveryCount_;
    if (recoveryNotes_.size() < static_cast<size_t>(kMaxRecoveryNotes)) recoveryNotes_.emplace_back(text);
}

void CommandIO::noteUnreadValue(const char* keyword) {
    CommandEnabler* top = topObject();
    noteRecovery("Warning: Recovering from scene data error for command <<%s>> for class <<%s>> at byte %d.", keyword,
                 top ? top->className() : "", bytePosition());
}

char* CommandIO::lineEnd() {
    return line_ + std::strlen(line_);
}

int CommandIO::writeFormattedLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = formatLineFast(line_, lineBufferSize, format, args);
    if (n < 0) n = std::vsnprintf(line_, lineBufferSize, format, args);
    va_end(args);
    if (n >= lineBufferSize) {
        // Cut, but keep the line break so that the next line does not run into this one.
        line_[lineBufferSize - 2] = '\n';
        line_[lineBufferSize - 1] = 0;
    }
    return writeLine();
}
