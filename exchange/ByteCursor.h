#pragma once
// A read position inside a range of bytes that never leaves it: every read answers false, and leaves its output
// untouched, when the bytes it needs are not all there. Binary model readers take their chunks through it, so a
// length or count that a file declares is always measured against the bytes that are really left.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class ByteCursor {
public:
    ByteCursor() = default;
    ByteCursor(const uint8_t* begin, const uint8_t* end) : at_(begin), end_(end) {}

    size_t left() const { return static_cast<size_t>(end_ - at_); }
    bool atEnd() const { return at_ >= end_; }
    const uint8_t* position() const { return at_; }
    const uint8_t* end() const { return end_; }

    // The next n bytes as a cursor of their own, stepped over here; false when fewer are left.
    bool take(size_t n, ByteCursor& part) {
        if (n > left()) return false;
        part = ByteCursor(at_, at_ + n);
        at_ += n;
        return true;
    }
    bool skip(size_t n) {
        if (n > left()) return false;
        at_ += n;
        return true;
    }
    void skipToEnd() { at_ = end_; }

    bool u8(uint8_t& value) {
        if (left() < 1) return false;
        value = *at_++;
        return true;
    }
    bool u16le(uint16_t& value) { return unsignedLE(value); }
    bool u32le(uint32_t& value) { return unsignedLE(value); }
    // The fixed widths are read whole, which the compiler turns into one load and a byte swap.
    bool u16be(uint16_t& value) {
        if (left() < 2) return false;
        value = static_cast<uint16_t>(at_[0] << 8 | at_[1]);
        at_ += 2;
        return true;
    }
    bool u32be(uint32_t& value) {
        if (left() < 4) return false;
        value = uint32_t(at_[0]) << 24 | uint32_t(at_[1]) << 16 | uint32_t(at_[2]) << 8 | uint32_t(at_[3]);
        at_ += 4;
        return true;
    }
    // A big-endian unsigned number of 1 to 4 bytes.
    bool unsignedBE(uint32_t& value, int width) {
        if (left() < static_cast<size_t>(width)) return false;
        uint32_t v = 0;
        for (int i = 0; i < width; ++i) v = v << 8 | *at_++;
        value = v;
        return true;
    }
    bool f32le(float& value) {
        uint32_t bits = 0;
        if (!u32le(bits)) return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool f32be(float& value) {
        uint32_t bits = 0;
        if (!u32be(bits)) return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool f64be(double& value) {
        uint32_t high = 0, low = 0;
        if (left() < 8) return false;
        u32be(high);
        u32be(low);
        const uint64_t bits = static_cast<uint64_t>(high) << 32 | low;
        std::memcpy(&value, &bits, 8);
        return true;
    }
    // A NUL-terminated text, however long, kept whole; a text that the range ends before its NUL is taken to the
    // end. False only when no byte is left.
    bool cString(std::string& text) {
        if (atEnd()) return false;
        const void* nul = std::memchr(at_, 0, left());
        const uint8_t* stop = nul ? static_cast<const uint8_t*>(nul) : end_;
        text.assign(reinterpret_cast<const char*>(at_), static_cast<size_t>(stop - at_));
        at_ = nul ? stop + 1 : end_;
        return true;
    }
    bool bytes(void* out, size_t n) {
        if (n > left()) return false;
        std::memcpy(out, at_, n);
        at_ += n;
        return true;
    }

private:
    template <typename T>
    bool unsignedLE(T& value) {
        if (left() < sizeof(T)) return false;
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | static_cast<T>(at_[i]) << (8 * i));
        at_ += sizeof(T);
        value = v;
        return true;
    }

    const uint8_t* at_ = nullptr;
    const uint8_t* end_ = nullptr;
};
