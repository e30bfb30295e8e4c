// Tests of AString: empty string has no block and step128; byte wise appends reallocate by the growth rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/AString.h"
#include "foundation/DynArray.h"

namespace {

// Pins down the storage rules of AString and its helpers: when a block is allocated, how it grows,
// and which operations go by length and which stop at the first zero byte. The helper builds a
// std::string from pointer and length, so embedded zeros stay visible, and it covers the empty
// string, whose data pointer is null. Several checks look at the capacity, the growth step or the
// block address as well as the text, so a change to the allocation fails here even if the text
// stays right. The splitting cases reuse one array to show that each call replaces the earlier
// fields.
std::string bytesOf(const AString& s) {
    return std::string(s.data() ? s.data() : "", static_cast<size_t>(s.length()));
}

} // namespace

TEST(AString, EmptyStringHasNoBlockAndStep128) {
    AString s;
    EXPECT_EQ(s.data(), nullptr);
    EXPECT_EQ(s.length(), 0);
    EXPECT_EQ(s.capacity(), 0);
    EXPECT_EQ(s.growStep(), 128);
    EXPECT_STREQ(s.cString(), "");
}

TEST(AString, ByteWiseAppendsReallocateByTheGrowthRule) {
    struct Step {
        int atByte, capacity, step;
    };
    // Each capacity is one and a half times the one before, and the step is a quarter of the
    // capacity: 128 gives step 32, then 192 gives 48. A new block is due at the byte after a full
    // one, such as byte 129.
    const Step expected[] = {{1, 128, 32}, {129, 192, 48}, {193, 288, 72}, {289, 432, 108}, {433, 648, 162}};
    AString s;
    int next = 0;
    int lastCapacity = 0;
    // Byte 648 fills the fifth block exactly, so a sixth reallocation must not happen within the
    // loop.
    for (int i = 1; i <= 648; ++i) {
        s.appendByte('x');
        if (s.capacity() != lastCapacity) {
            // Stops before the table is read past its end.
            ASSERT_LT(next, 5) << "unexpected reallocation at byte " << i;
            EXPECT_EQ(i, expected[next].atByte);
            EXPECT_EQ(s.capacity(), expected[next].capacity);
            EXPECT_EQ(s.growStep(), expected[next].step);
            lastCapacity = s.capacity();
            ++next;
        }
    }
    EXPECT_EQ(next, 5);
}

TEST(AString, FiveBytesReserve128ThenStep32) {
    AString s;
    EXPECT_EQ(s.append("hello", 5), 0);
    EXPECT_EQ(s.capacity(), 128);
    EXPECT_EQ(s.growStep(), 32);
    // Append answers the length before the call, which is the offset of the new text: 0 for the
    // first call, 5 for this one.
    EXPECT_EQ(s.append("!", 1), 5);
}

TEST(AString, CopyKeepsEmbeddedNulButAssignmentStopsThere) {
    AString s;
    s.appendByte('a');
    s.appendByte(0);
    s.appendByte('b');
    AString copy(s);
    EXPECT_EQ(copy.length(), 3);
    // The copy gets a block of exactly three bytes instead of the 128 of its source, but takes
    // over the growth step.
    EXPECT_EQ(copy.capacity(), 3);
    EXPECT_EQ(bytesOf(copy), std::string("a\0b", 3));
    EXPECT_EQ(copy.growStep(), s.growStep());

    AString assigned;
    // Assignment goes by the terminator: of "a", zero, "b" only "a" arrives. Where zeros matter,
    // the copy constructor is the one to use.
    assigned = s;
    EXPECT_EQ(bytesOf(assigned), "a");
    EXPECT_STREQ(s.cString(), "a");
}

TEST(AString, AssignmentReusesTheTargetBlockAndSelfAssignmentKeepsText) {
    AString target = AString::fromCString("a longer text than the source");
    const char* block = target.data();
    const int capacity = target.capacity();
    AString source = AString::fromCString("short");
    target = source;
    // The block of the longer text is kept, so assigning a shorter one allocates nothing.
    EXPECT_EQ(target.data(), block);
    EXPECT_EQ(target.capacity(), capacity);
    EXPECT_STREQ(target.cString(), "short");
    // Clearing the target before reading the source would lose the text here, as both are the same
    // object.
    target = target;
    EXPECT_STREQ(target.cString(), "short");
}

TEST(AString, CompareSortsSignedBytesAndPrefixesFirst) {
    const AString ab = AString::fromCString("ab");
    const AString abc = AString::fromCString("abc");
    EXPECT_EQ(ab.compare(abc), -1);
    EXPECT_EQ(abc.compare(ab), 1);
    EXPECT_EQ(ab.compare(AString::fromCString("ab")), 0);
    // As a signed byte 0xE9 is -23, which sorts below 'b' with 98. An unsigned comparison would
    // turn the order round.
    const AString accented = AString::fromChar(static_cast<char>(0xE9));
    EXPECT_EQ(AString::fromCString("b").compare(accented), 1);
    EXPECT_EQ(compareIgnoreCase(AString::fromCString("Hello"), AString::fromCString("hELLO")), 0);
    // By plain bytes 'B' (66) would come before 'a' (97). Folding the case puts "apple" first.
    EXPECT_EQ(compareIgnoreCase(AString::fromCString("apple"), AString::fromCString("Banana")), -1);
}

TEST(AString, SubstringClampsItsBounds) {
    const AString hello = AString::fromCString("hello");
    // Both bounds are inclusive indexes, and those outside the text are pulled in: -5 and 100
    // become 0 and 4.
    EXPECT_STREQ(hello.substring(-5, 100).cString(), "hello");
    // A last index of -1 stands for the end of the text.
    EXPECT_STREQ(hello.substring(2, -1).cString(), "llo");
    EXPECT_STREQ(hello.substring(1, 2).cString(), "el");
    EXPECT_TRUE(hello.substring(3, 1).isEmpty());
    // The step of the result is 2 for the two characters "el", while an empty result has the 128
    // of a new string.
    EXPECT_EQ(hello.substring(1, 2).growStep(), 2);
    EXPECT_EQ(hello.substring(3, 1).growStep(), 128);
    EXPECT_TRUE(AString().substring(0, 4).isEmpty());
}

TEST(AString, ConversionsAndFactories) {
    // A zero character gives an empty string, not a string of one zero byte.
    EXPECT_TRUE(AString::fromChar(0).isEmpty());
    // Leading blanks are skipped and the number ends at the first character that does not belong
    // to it.
    EXPECT_EQ(AString::fromCString("  42x").toInt(), 42);
    EXPECT_EQ(AString::fromCString("abc").toInt(), 0);
    EXPECT_DOUBLE_EQ(AString::fromCString(" 2.5e1z").toDouble(), 25.0);
    EXPECT_STREQ(AString::fromInt(-17).cString(), "-17");
    // Larger than a signed 32-bit number can hold, so it has to be formatted as unsigned.
    EXPECT_STREQ(AString::fromUnsigned(4000000000UL).cString(), "4000000000");
    EXPECT_STREQ(AString::fromDouble(3.14159, 3).cString(), "3.142");
    EXPECT_STREQ(AString::fromDouble(2, 0).cString(), "2");
    // Bounded: a number that does not fit in 63 characters is cut, not overrun.
    EXPECT_EQ(AString::fromDouble(1e300, 2).length(), 63);
    // A value too large for int is held at the largest int instead of wrapping round.
    EXPECT_EQ(AString::fromCString("99999999999").toInt(), 2147483647);
}

TEST(AString, CopyToCutsAndTerminates) {
    const AString s = AString::fromCString("abcdef");
    char buffer[4];
    // The size includes the terminator: 4 leaves room for three characters, and 1 for none.
    EXPECT_STREQ(s.copyTo(buffer, 4), "abc");
    EXPECT_STREQ(s.copyTo(buffer, 1), "");
}

TEST(AString, SearchAndEquality) {
    const AString s = AString::fromCString("a/b/c");
    EXPECT_EQ(s.indexOf('/'), 1);
    EXPECT_EQ(s.lastIndexOf('/'), 3);
    EXPECT_EQ(s.indexOf('x'), -1);
    EXPECT_TRUE(s.equals(AString::fromCString("a/b/c")));
    EXPECT_TRUE(s.notEquals(AString::fromCString("a/b")));
    // Neither string has a block, so the comparison has to cope with two null data pointers.
    EXPECT_TRUE(AString().equals(AString()));
}

TEST(AString, ConcatAndAppendFromItself) {
    const AString left = AString::fromCString("Box");
    EXPECT_STREQ(AString::concat(left, AString::fromCString("_AnimTrack")).cString(), "Box_AnimTrack");
    EXPECT_STREQ(AString::concat(left, ".1").cString(), "Box.1");
    AString grow = AString::fromCString("0123456789");
    // Each pass doubles the text, from 10 bytes to 640 after six. When the block has to grow, the
    // source pointer refers to the old one, so its bytes must be copied before that is released.
    for (int i = 0; i < 6; ++i) grow.append(grow.data(), grow.length()); // source inside the block that moves
    EXPECT_EQ(grow.length(), 640);
    EXPECT_EQ(std::memcmp(grow.data() + 630, "0123456789", 10), 0);
}

TEST(AString, CStringOfLongTextIsWhole) {
    AString s;
    for (int i = 0; i < 20000; ++i) s.appendByte(static_cast<char>('a' + i % 26));
    EXPECT_EQ(std::strlen(s.cString()), 20000u);
}

TEST(AStringSplit, WhitespaceSeparatorsIgnoreCarriageReturn) {
    DynArray<AString> fields;
    EXPECT_EQ(splitOnWhitespace("  a\tb\r\n", fields), 2);
    EXPECT_STREQ(fields[0].cString(), "a");
    // Only the "\n" separates here. The "\r" stays part of the field, so callers reading such
    // lines must strip it themselves.
    EXPECT_STREQ(fields[1].cString(), "b\r");
    EXPECT_EQ(splitOnWhitespace("", fields), 0);
    EXPECT_EQ(fields.count(), 0);
}

TEST(AStringSplit, CharsKeepEmptyFields) {
    DynArray<AString> fields;
    // Every separator starts a new field, so three commas give four fields and the last is empty.
    ASSERT_EQ(splitOnChars("a,,b,", fields, ","), 4);
    EXPECT_STREQ(fields[0].cString(), "a");
    EXPECT_STREQ(fields[1].cString(), "");
    EXPECT_STREQ(fields[2].cString(), "b");
    EXPECT_STREQ(fields[3].cString(), "");
    // An empty text is one empty field here, whereas splitting on white space gives none.
    EXPECT_EQ(splitOnChars("", fields, ","), 1);
    EXPECT_EQ(splitOnChars("1//3", fields, "/"), 3);
    EXPECT_STREQ(fields[2].cString(), "3");
}
