// FACT extended numbers, matrix handedness and colour bytes.
#include "exchange/FactNumbers.h"

#include <cmath>
#include <cstring>

namespace {
// Converts between doubles and the file's 12-byte extended numbers by splitting the 64-bit
// significand into two 32-bit halves, so that no step needs a long double type. The matrix and
// colour helpers are independent of that and keep no state.
constexpr int kBias = 16383;
constexpr uint16_t kMaxExponent = 0x7FFF;
constexpr uint16_t kSignBit = 0x8000;
constexpr uint64_t kIntegerBit = uint64_t(1) << 63;
constexpr uint64_t kQuietBit = uint64_t(1) << 62;

void store(uint8_t bytes[kFactExtendedSize], uint64_t significand, uint16_t signAndExponent) {
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(significand >> (8 * i));
    bytes[8] = bytes[9] = 0;
    bytes[10] = static_cast<uint8_t>(signAndExponent);
    bytes[11] = static_cast<uint8_t>(signAndExponent >> 8);
}
} // namespace

void encodeFactExtended(double value, uint8_t bytes[kFactExtendedSize]) {
    const uint16_t sign = std::signbit(value) ? kSignBit : 0;
    if (value == 0) return store(bytes, 0, sign);
    if (std::isnan(value)) return store(bytes, kIntegerBit | kQuietBit, sign | kMaxExponent);
    if (std::isinf(value)) return store(bytes, kIntegerBit, sign | kMaxExponent);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // Every double, subnormals too, is a normal extended number: frexp gives its fraction in [0.5, 1).
    const double scaled = std::ldexp(fraction, 32);
    // A double carries 53 significant bits, so the upper 32 go into `high`, the remaining 21 fit
    // into `low`, and neither floor loses anything.
    const double high = std::floor(scaled);
    const double low = std::floor(std::ldexp(scaled - high, 32));
    const uint64_t significand = static_cast<uint64_t>(high) << 32 | static_cast<uint64_t>(low);
    // frexp's fraction is below 1 while the stored significand starts at 1, hence the exponent
    // less one. For 1.0, frexp gives 0.5 and 1, so `high` is 0x80000000 and the stored exponent is
    // 16383.
    store(bytes, significand, static_cast<uint16_t>(sign | (exponent - 1 + kBias)));
}

double decodeFactExtended(const uint8_t bytes[kFactExtendedSize]) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = significand << 8 | bytes[i];
    const uint16_t signAndExponent = static_cast<uint16_t>(bytes[10] | bytes[11] << 8);
    const bool negative = (signAndExponent & kSignBit) != 0;
    const int exponent = signAndExponent & kMaxExponent;
    double value = 0;
    if (exponent == kMaxExponent) {
        value = HUGE_VAL;
    } else if (exponent != 0 || significand != 0) {
        // Each half is exact as a double, which the full 64-bit significand need not be. The top
        // bit of `high` weighs 2^31, so an exponent of 16383 scales it by 2^-31 to 1.0.
        const double high = static_cast<double>(significand >> 32), low = static_cast<double>(significand & 0xFFFFFFFF);
        value = std::ldexp(high, exponent - kBias - 31) + std::ldexp(low, exponent - kBias - 63);
    }
    return negative ? -value : value;
}

Matrix4 convertFactMatrix(const Matrix4& matrix) {
    Matrix4 out = matrix;
    // An entry changes sign when exactly one of its row and column is z; column 3 is left as it
    // is. A translation (1, 2, 3) becomes (1, 2, -3).
    for (int row = 0; row < 4; ++row) {
        if (row == 2) {
            out.m[row][0] = -matrix.m[row][0];
            out.m[row][1] = -matrix.m[row][1];
        } else {
            out.m[row][2] = -matrix.m[row][2];
        }
    }
    return out;
}

uint8_t factColorByte(double value) {
    const double scaled = value * 255.99;
    // Written as a negated comparison so that NaN gives 0 too, along with zero and negative
    // values.
    if (!(scaled > 0)) return 0;
    // Only the low byte is kept, so values above 1 wrap instead of clamping: 1.0 gives 255, but
    // 1.5 gives 383, stored as 127. The 1e18 limit keeps the conversion to an integer defined.
    return static_cast<uint8_t>(static_cast<uint64_t>(scaled < 1e18 ? scaled : 0) & 0xFF);
}
