// Tests of formatLineFast: the same bytes as vsnprintf for the conversions it takes, -1 for the rest and for text
// that would not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/FastLineFormat.h"

namespace {

// The longest line built here needs 953 bytes, so this leaves room. For -max, "%f %f %f\n" gives
// 317, 316 and 316 characters, two spaces and a line feed: 952, plus the terminator.
constexpr int kRoom = 1024;

// What one call of formatLineFast gave. After a refusal length is negative and text is empty,
// whatever the buffer holds by then.
struct Formatted {
    int length;
    std::string text;
};

// Uses up args: after the call the caller may only pass it to va_end, so a second formatter needs
// a copy taken beforehand.
Formatted fastText(int capacity, const char* format, va_list args) {
    // One byte more than the formatter is told about serves as a guard. With capacity 0 the guard
    // is byte 0, so even a lone terminator written there is noticed. The same filler would also
    // show up in the text if the terminator were left out.
    std::string room(static_cast<size_t>(capacity) + 1, '\x7f');
    const int n = formatLineFast(room.data(), capacity, format, args);
    EXPECT_EQ(room[static_cast<size_t>(capacity)], '\x7f') << format << ": wrote past its room";
    return {n, n < 0 ? std::string() : std::string(room.data())};
}

// Both formatters over the same arguments; a format the fast path leaves to vsnprintf fails here.
__attribute__((format(printf, 1, 2))) void expectSameAsPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Copied before fastText walks through args. Reading the same va_list a second time is
    // undefined, so vsnprintf gets a list that still stands at the first argument.
    va_list again;
    va_copy(again, args);
    const Formatted fast = fastText(kRoom, format, args);
    char expected[kRoom];
    const int n = std::vsnprintf(expected, sizeof expected, format, again);
    va_end(again);
    va_end(args);
    // Stands behind both va_end calls because a failed ASSERT returns from the function at once.
    // It ends this helper only; the calling test goes on with its next value.
    ASSERT_GE(fast.length, 0) << "not taken: " << format;
    EXPECT_EQ(fast.length, n) << format;
    EXPECT_EQ(fast.text, expected) << format;
}

// The length the fast path answers (the format is checked by hand: some cases are empty or cut on purpose).
int fastLength(int capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const Formatted fast = fastText(capacity, format, args);
    va_end(args);
    return fast.length;
}

// Copies the bytes instead of converting the number, so NaN payloads, the quiet bit and the sign
// arrive as given.
double fromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Tries the value alone, between literal text with the %lf spelling, and three to a line. The
// negation covers the other sign of each value, and dividing by 3 usually gives a long binary
// fraction that needs real rounding.
void expectDoubleSameAsPrintf(double value) {
    expectSameAsPrintf("%f", value);
    expectSameAsPrintf("Key %lf\n", value);
    expectSameAsPrintf("%f %f %f\n", value, -value, value / 3);
}

} // namespace

TEST(FastLineFormat, DoublesAtEdges) {
    const double max = std::numeric_limits<double>::max();
    // Rounding is judged on the exact binary value, not on the decimal spelling. 0.0078125 is
    // stored exactly, so it is a true tie and prints 0.007812, while 0.0234375 goes up to the even
    // 0.023438. 5e-7 is stored slightly below the tie and prints 0.000000. Negative values that
    // round to zero keep their sign, as in -0.000000. Large values such as 1e23 must show the
    // digits of the stored number, not zeros after the leading one.
    const double edges[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5,
                            1e-7,
                            -1e-7,
                            4e-7,
                            5e-7,
                            -5e-7,
                            6e-7,
                            0.0000005,
                            0.0078125, // a tie at the seventh decimal, rounded to even
                            0.0234375,
                            -0.0078125,
                            2.5e-6,
                            0.9999995,
                            0.99999949999999,
                            999999.9999995,
                            123456789.123456789,
                            1e15,
                            1e16 + 1,
                            9007199254740993.0,
                            1e22,
                            1e23,
                            1e100,
                            -1e300,
                            max,
                            -max,
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::signaling_NaN(),
                            fromBits(0xfff0000000000001ull),
                            fromBits(0x7ff8dead0000beefull)};
    for (double value : edges) expectDoubleSameAsPrintf(value);
    // A float passed through the variable arguments arrives as a double, so the formatter sees the
    // widened value; the second one prints -0.000000.
    expectSameAsPrintf("%f", 1.5f);
    expectSameAsPrintf("%f", -3.25e-7f);
}

TEST(FastLineFormat, RandomDoublesAcrossMagnitudes) {
    // A fixed seed gives the same engine output on each run, so a failing value comes up again.
    std::mt19937_64 random(20261218);
    // Every bit pattern: all exponents, subnormals, infinities and NaNs with payloads.
    for (int i = 0; i < 4000; ++i) expectDoubleSameAsPrintf(fromBits(random()));
    // Values a title holds, from far below the sixth decimal to far above it.
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Mantissas up to 10 in size with these exponents reach 1e21, beyond what a 64-bit integer can
    // hold, so a whole part kept in one integer would not do for the largest of them.
    std::uniform_int_distribution<int> exponent(-12, 20);
    for (int i = 0; i < 20000; ++i) expectDoubleSameAsPrintf(mantissa(random) * std::pow(10.0, exponent(random)));
    // Near and on the ties of the sixth decimal: multiples of 1/2^k.
    std::uniform_int_distribution<int64_t> numerator(-(int64_t{1} << 40), int64_t{1} << 40);
    // With a shift of 6 or less the value ends within six decimals and nothing is rounded. An odd
    // numerator with shift 7 has exactly seven decimals, the last a 5, which is a true tie: 1/128
    // is 0.0078125. Larger shifts give longer fractions around the ties.
    std::uniform_int_distribution<int> shift(1, 40);
    for (int i = 0; i < 8000; ++i) {
        // Exact: the numerator has at most 41 bits, well inside the 53 of a double, and ldexp
        // changes just the exponent.
        const double tie = std::ldexp(static_cast<double>(numerator(random)), -shift(random));
        expectDoubleSameAsPrintf(tie);
        // The neighbouring doubles on both sides differ from the tie in the last bit, so rounding
        // that drops the lowest digits too early picks the wrong direction here.
        expectDoubleSameAsPrintf(std::nextafter(tie, 1e300));
        expectDoubleSameAsPrintf(std::nextafter(tie, -1e300));
    }
}

TEST(FastLineFormat, IntegersAtLimits) {
    // The smallest int has no positive counterpart in its own type, so negating it as an int
    // before writing digits would overflow.
    const int ints[] = {0, 1, -1, 9, 10, -10, 123456, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : ints) {
        expectSameAsPrintf("N %d\n", value);
        expectSameAsPrintf("%i;", value);
    }
    // The last two values have the top bit set and would print as negative numbers if they were
    // taken as signed.
    const unsigned unsigneds[] = {0u, 7u, 4294967295u, 2147483648u};
    for (unsigned value : unsigneds) expectSameAsPrintf("%u", value);
    const long longs[] = {0L, std::numeric_limits<long>::max(), std::numeric_limits<long>::min(), -42L};
    for (long value : longs) expectSameAsPrintf("%ld %li", value, value);
    expectSameAsPrintf("%lu", std::numeric_limits<unsigned long>::max());
    expectSameAsPrintf("%lld %llu", std::numeric_limits<long long>::min(),
                       std::numeric_limits<unsigned long long>::max());
    std::mt19937 random(49);
    for (int i = 0; i < 10000; ++i) {
        const auto bits = static_cast<unsigned>(random());
        // The product reaches about -4.2e12, which needs a 64-bit long; it gives %ld values
        // outside the range of int.
        expectSameAsPrintf("%d %u %ld\n", static_cast<int>(bits), bits, -static_cast<long>(bits) * 977);
    }
}

TEST(FastLineFormat, TextsAndMixedLines) {
    // These are arguments, not formats: the percent signs, backslashes and quotes in them must be
    // copied as they stand, and the bytes above 0x7f must pass unchanged.
    const char* texts[] = {"",
                           "Text 1",
                           "with \\\"quotes\\\" inside",
                           "tab\there",
                           "percent %d % s",
                           "\xc3\xa9t\xc3\xa9",
                           "line\nbreak",
                           "back\\slash"};
    for (const char* text : texts) {
        expectSameAsPrintf("%s", text);
        expectSameAsPrintf("Name \"%s\"\n", text);
        expectSameAsPrintf("%s %f %f %f\n", text, 1.0, -2.5, 1e-9);
        expectSameAsPrintf("%s %d %s\n", text, -3, text);
    }
    expectSameAsPrintf("no conversion at all\n");
    // A doubled percent sign takes no argument, so the 7 belongs to %d and the line reads "100% of
    // 7%".
    expectSameAsPrintf("100%% of %d%%\n", 7);
    // No literal text separates the conversions, and doubles alternate with integers and a
    // pointer. Taking one argument with the wrong type would spoil those after it.
    expectSameAsPrintf("%f%d%s%lf%u", 0.1, 2, "x", 3.0, 4u);
}

TEST(FastLineFormat, LeavesOtherConversionsToPrintf) {
    // Flags, a width or a precision make the whole line a refusal; the answer is never a line with
    // that part ignored.
    EXPECT_EQ(fastLength(kRoom, "%5d", 1), -1);
    EXPECT_EQ(fastLength(kRoom, "%-d", 1), -1);
    EXPECT_EQ(fastLength(kRoom, "%+d", 1), -1);
    EXPECT_EQ(fastLength(kRoom, "%.3f", 1.0), -1);
    EXPECT_EQ(fastLength(kRoom, "%10.2f", 1.0), -1);
    EXPECT_EQ(fastLength(kRoom, "%g", 1.0), -1);
    EXPECT_EQ(fastLength(kRoom, "%e", 1.0), -1);
    EXPECT_EQ(fastLength(kRoom, "%x", 255u), -1);
    EXPECT_EQ(fastLength(kRoom, "%c", 'a'), -1);
    // The length modifiers L, h and z are refused too, unlike l and ll, which IntegersAtLimits
    // expects to be taken.
    EXPECT_EQ(fastLength(kRoom, "%Lf", 1.0L), -1);
    EXPECT_EQ(fastLength(kRoom, "%hd", static_cast<short>(1)), -1);
    EXPECT_EQ(fastLength(kRoom, "%zu", sizeof(int)), -1);
    EXPECT_EQ(fastLength(kRoom, "%p", static_cast<void*>(nullptr)), -1);
    // The refusal comes at the second conversion, after %d was acceptable, so -1 speaks for the
    // whole line and what the buffer holds by then does not count.
    EXPECT_EQ(fastLength(kRoom, "%d %s", 1, static_cast<const char*>(nullptr)), -1);
}

TEST(FastLineFormat, LeavesTextThatDoesNotFitToPrintf) {
    // The capacity includes the terminator while the answer does not: five characters need six
    // bytes.
    EXPECT_EQ(fastLength(6, "%s", "12345"), 5);
    EXPECT_EQ(fastLength(5, "%s", "12345"), -1);
    EXPECT_EQ(fastLength(4, "ab%d", 12), -1);
    EXPECT_EQ(fastLength(5, "ab%d", 12), 4);
    // "1.000000" has eight characters, so nine bytes are the least that will do.
    EXPECT_EQ(fastLength(9, "%f", 1.0), 8);
    EXPECT_EQ(fastLength(8, "%f", 1.0), -1);
    // "inf" and its terminator fill four bytes exactly; "-nan" is one character longer and is
    // refused in the same room.
    EXPECT_EQ(fastLength(4, "%f", std::numeric_limits<double>::infinity()), 3);
    EXPECT_EQ(fastLength(4, "%f", -std::numeric_limits<double>::quiet_NaN()), -1);
    EXPECT_EQ(fastLength(1, "x"), -1);
    // An empty line still needs one byte for its terminator, which is why capacity 1 gives 0 and
    // capacity 0 gives -1.
    EXPECT_EQ(fastLength(1, ""), 0);
    EXPECT_EQ(fastLength(0, ""), -1);
}
