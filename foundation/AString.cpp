// AString: a growable 8-bit string.
#include "foundation/AString.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/DynArray.h"
#include "foundation/GrowthRule.h"
#include "foundation/OutOfMemory.h"

namespace {

// The scratch text behind cString. It starts at 10,240 bytes and grows for longer strings instead of cutting
// them; it is per thread so that render workers naming things cannot overwrite the interface thread's text.
class ScratchBuffer {
public:
    ~ScratchBuffer() { delete[] bytes_; }

    // Doubles until the request fits: 25,000 bytes take 10,240 to 20,480 to 40,960. Near the top
    // it jumps to INT_MAX, since doubling would overflow. Old contents are not carried over, and
    // the old block is freed only once the new one exists.
    char* ofSize(int needed) {
        if (needed > size_) {
            int size = size_ < 10240 ? 10240 : size_;
            while (size < needed) size = size > INT_MAX / 2 ? INT_MAX : size * 2;
            char* bytes = new (std::nothrow) char[size];
            if (!bytes) throwOutOfMemory();
            delete[] bytes_;
            bytes_ = bytes;
            size_ = size;
        }
        return bytes_;
    }

private:
    char* bytes_ = nullptr;
    int size_ = 0;
};

thread_local ScratchBuffer scratch;

// Length of the text up to its first NUL byte, at most n.
int textLength(const char* bytes, int n) {
    // The search is bounded by n because the stored bytes have no terminating NUL.
    if (n <= 0 || !bytes) return 0;
    const void* nul = std::memchr(bytes, 0, static_cast<size_t>(n));
    return nul ? static_cast<int>(static_cast<const char*>(nul) - bytes) : n;
}

int cStringLength(const char* text) {
    if (!text) return 0;
    const size_t n = std::strlen(text);
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

} // namespace

AString::AString() = default;

// The new block is exactly as long as the text, so the next append has to grow it. An empty source
// gives no block at all, whatever its capacity.
AString::AString(const AString& other) : growStep_(other.growStep_) {
    if (other.length_ > 0) {
        data_ = new (std::nothrow) char[other.length_];
        if (!data_) throwOutOfMemory();
        std::memcpy(data_, other.data_, static_cast<size_t>(other.length_));
        length_ = capacity_ = other.length_;
    }
}

AString::~AString() {
    if (capacity_ > 0) delete[] data_;
}

AString& AString::operator=(const AString& other) {
    // Needed because the length is zeroed next: assigning a string to itself would otherwise empty
    // it.
    if (this == &other) return *this;
    length_ = 0;
    append(other.data_, textLength(other.data_, other.length_));
    return *this;
}

AString AString::fromCString(const char* text) {
    AString s;
    s.appendCString(text);
    return s;
}

// A NUL character gives an empty string, whereas `appendByte` would store it.
AString AString::fromChar(char c) {
    AString s;
    if (c != 0) s.appendByte(c);
    return s;
}

AString AString::fromInt(int value) {
    char text[64];
    std::snprintf(text, sizeof text, "%d", value);
    return fromCString(text);
}

AString AString::fromUnsigned(unsigned long value) {
    char text[64];
    std::snprintf(text, sizeof text, "%lu", value);
    return fromCString(text);
}

AString AString::fromDouble(double value, int decimals) {
    // Bounded: a huge value with many decimals is cut at 63 characters rather than overrunning.
    if (decimals < 0) decimals = 0;
    // At 60 decimals a value such as -0.5 takes a sign, a digit, a point and 60 decimals: 63
    // characters, just what the buffer holds beside the NUL.
    if (decimals > 60) decimals = 60;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return fromCString(text);
}

// Null text leaves the string empty. The block is kept, so text that fits the capacity allocates
// nothing.
void AString::assignCString(const char* text) {
    length_ = 0;
    appendCString(text);
}

// Can shrink as well as grow: a smaller n down to the length is honoured, and 0 on an empty string
// frees its block. The old block is released only after the copy, so a failed allocation leaves
// text and capacity as they were.
void AString::reserve(int n) {
    if (n < length_ || n == capacity_) return;
    char* block = nullptr;
    if (n > 0) {
        block = new (std::nothrow) char[n];
        if (!block) throwOutOfMemory();
        if (length_ > 0) std::memcpy(block, data_, static_cast<size_t>(length_));
    }
    if (capacity_ > 0) delete[] data_;
    data_ = block;
    capacity_ = n;
    growStep_ = growthrule::stepAfterReserve(n);
}

int AString::append(const char* bytes, int n) {
    const int oldLength = length_;
    if (n <= 0 || !bytes) return oldLength;
    // Written as a subtraction because `length_ + n` could itself overflow.
    if (n > INT_MAX - length_) throwOutOfMemory();
    if (capacity_ < length_ + n) {
        // The source may be part of this very string. `reserve` frees the old block, so the source
        // is remembered as an offset and found again in the new one.
        const bool inside = capacity_ > 0 && bytes >= data_ && bytes < data_ + capacity_;
        const std::ptrdiff_t offset = inside ? bytes - data_ : 0;
        const int oldStep = growStep_;
        try {
            reserve(growthrule::targetCapacity(capacity_, growStep_, length_ + n));
        } catch (...) {
            // Puts the grow step back so that a failed append leaves the string entirely
            // unchanged.
            growStep_ = oldStep;
            throw;
        }
        if (inside) bytes = data_ + offset;
    }
    std::memmove(data_ + length_, bytes, static_cast<size_t>(n));
    length_ += n;
    return oldLength;
}

int AString::appendCString(const char* text) {
    return append(text, cStringLength(text));
}

int AString::appendByte(char c) {
    return append(&c, 1);
}

// The left side comes through the copy constructor and keeps its NUL bytes; the right side ends at
// its first one.
AString AString::concat(const AString& left, const AString& right) {
    AString result(left);
    result.append(right.data_, textLength(right.data_, right.length_));
    return result;
}

AString AString::concat(const AString& left, const char* text) {
    AString result(left);
    result.appendCString(text);
    return result;
}

const char* AString::cString() const {
    const int n = textLength(data_, length_);
    char* buffer = scratch.ofSize(n + 1);
    if (n > 0) std::memcpy(buffer, data_, static_cast<size_t>(n));
    buffer[n] = 0;
    return buffer;
}

// `size` counts the NUL: "hello" into 4 bytes gives "hel". With a size below 1 nothing is written,
// not even the NUL.
char* AString::copyTo(char* buffer, int size) const {
    if (!buffer || size < 1) return buffer;
    const int n = textLength(data_, length_ < size - 1 ? length_ : size - 1);
    if (n > 0) std::memcpy(buffer, data_, static_cast<size_t>(n));
    buffer[n] = 0;
    return buffer;
}

// Uses a local buffer, so text from an earlier `cString` stays valid. Only the first 255
// characters count, and text that is no number gives 0.
double AString::toDouble() const {
    char text[256];
    copyTo(text, sizeof text);
    return std::atof(text);
}

int AString::toInt() const {
    char text[256];
    copyTo(text, sizeof text);
    // strtol instead of atoi: an out-of-range number is clamped rather than undefined.
    const long value = std::strtol(text, nullptr, 10);
    // These tests matter where `long` is wider than `int`; where both are 32 bits, `strtol` has
    // already clamped the value.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int AString::indexOf(char c) const {
    for (int i = 0; i < length_; ++i)
        if (data_[i] == c) return i;
    return -1;
}

int AString::lastIndexOf(char c) const {
    for (int i = length_ - 1; i >= 0; --i)
        if (data_[i] == c) return i;
    return -1;
}

bool AString::equals(const AString& other) const {
    if (length_ != other.length_) return false;
    // The length test keeps the null data pointers of empty strings away from `strncmp`.
    return length_ == 0 || std::strncmp(data_, other.data_, static_cast<size_t>(length_)) == 0;
}

int AString::compare(const AString& other) const {
    const int common = length_ < other.length_ ? length_ : other.length_;
    for (int i = 0; i < common; ++i) {
        // The signed view decides the order of bytes from 128 up: 0xE9 is -23 and so sorts before
        // 'a', which is 97.
        const signed char a = static_cast<signed char>(data_[i]);
        const signed char b = static_cast<signed char>(other.data_[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (length_ == other.length_) return 0;
    return length_ < other.length_ ? -1 : 1;
}

AString AString::substring(int first, int last) const {
    if (first < 0) first = 0;
    if (last > length_ - 1) last = length_ - 1;
    // Must follow the clamp above: a negative `last` means the end, so on "hello" 2 and -1 give
    // "llo", and 1 and 3 give "ell". An empty string ends with `last` at -1, and the test below
    // rejects it.
    if (last < 0) last = length_ - 1;
    AString result;
    if (last >= first && first < length_) {
        const int n = last - first + 1;
        result.reserve(n);
        result.append(data_ + first, n);
        // Replaces the step that `reserve` chose: the piece next grows by a step derived from its
        // own length.
        result.growStep_ = n;
    }
    return result;
}

namespace {

// The cast to unsigned char is required, as `tolower` is undefined for negative values other than
// EOF. Reserving first spares the byte-wise appends any growth.
AString lowerCaseCopy(const AString& s) {
    AString lower;
    lower.reserve(s.length());
    for (int i = 0; i < s.length(); ++i)
        lower.appendByte(static_cast<char>(std::tolower(static_cast<unsigned char>(s.byteAt(i)))));
    return lower;
}

} // namespace

// Folding to lower case also moves the signs between 'Z' and 'a': '_' (95) sorts before "A" here,
// since 'A' becomes 97, but after it in `compare`.
int compareIgnoreCase(const AString& a, const AString& b) {
    return lowerCaseCopy(a).compare(lowerCaseCopy(b));
}

namespace {

void appendField(DynArray<AString>& out, const char* bytes, int n) {
    const int index = out.count();
    out.setCount(index + 1);
    // The slot is cleared first because an empty field appends nothing, and any text already in it
    // would remain.
    out[index].assignCString("");
    out[index].append(bytes, n);
}

bool isFieldSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

int splitOnWhitespace(const char* text, DynArray<AString>& out) {
    out.setCount(0);
    if (!text) return 0;
    const char* p = text;
    while (*p) {
        while (*p && isFieldSpace(*p)) ++p;
        // Trailing blanks end here, so "a b " gives two fields and not a third, empty one.
        if (!*p) break;
        const char* start = p;
        while (*p && !isFieldSpace(*p)) ++p;
        appendField(out, start, static_cast<int>(p - start));
    }
    return out.count();
}

// With "," as separator, "a,,b" gives "a", "" and "b". Empty or null text gives one empty field,
// where `splitOnWhitespace` gives none.
int splitOnChars(const char* text, DynArray<AString>& out, const char* separators) {
    out.setCount(0);
    if (!text) text = "";
    if (!separators) separators = "";
    const char* start = text;
    for (const char* p = text;; ++p) {
        // The end must be tested before `strchr`, which also finds the terminating NUL of
        // `separators` and would carry the loop past the end of the text.
        if (*p == 0) {
            appendField(out, start, static_cast<int>(p - start));
            break;
        }
        if (std::strchr(separators, *p)) {
            appendField(out, start, static_cast<int>(p - start));
            start = p + 1;
        }
    }
    return out.count();
}
