// TextChar: one character of a text block: its code, the attribute run it names.
#include "text/TextChar.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

#include <cstring>

namespace {

// Unchecked cast: the handlers below must be registered for TextChar objects only.
TextChar* charOf(CommandEnabler* object) {
    return static_cast<TextChar*>(object);
}

// Has its own handler because the code is stored in 16 bits: 65535 is accepted, while 65536 would
// wrap to 0 and is refused, as are negative values.
int readCode(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0 || value < 0 || value > 0xFFFF) return -1;
    charOf(object)->code = uint16_t(value);
    return 0;
}

// Stores any integer. A run index cannot be checked here, since a character does not know how many
// runs its block has; TextBlock::checkReadRecords does that once the block is complete.
template <int TextChar::*Field>
int readInteger(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    charOf(object)->*Field = value;
    return 0;
}

template <double TextChar::*Field>
int readReal(CommandIO* io, CommandEnabler* object) {
    double value = 0;
    if (io->readDouble(&value) != 0) return -1;
    charOf(object)->*Field = value;
    return 0;
}

// The values pass through a local array, so a failed read leaves the field as it was.
template <double (TextChar::*Field)[3]>
int readTriple(CommandIO* io, CommandEnabler* object) {
    double values[3];
    if (io->readVector3(values) != 0) return -1;
    std::memcpy(charOf(object)->*Field, values, sizeof values);
    return 0;
}

// The keywords must match those in writeBody. isNew has none, so that mark is not kept in the
// file.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "Char", readCode);
    CommandEnabler::registerKeywordIn(table, "AttrIndex", readInteger<&TextChar::attrIndex>);
    CommandEnabler::registerKeywordIn(table, "CharPosX", readReal<&TextChar::posX>);
    CommandEnabler::registerKeywordIn(table, "CharPosY", readReal<&TextChar::posY>);
    CommandEnabler::registerKeywordIn(table, "CharWidth", readReal<&TextChar::charWidth>);
    CommandEnabler::registerKeywordIn(table, "CharBaseY", readReal<&TextChar::baseY>);
    CommandEnabler::registerKeywordIn(table, "CharBaseShift", readReal<&TextChar::baseShift>);
    CommandEnabler::registerKeywordIn(table, "OrigIndex", readInteger<&TextChar::origIndex>);
    CommandEnabler::registerKeywordIn(table, "ProfileOffset", readTriple<&TextChar::profileOffset>);
    CommandEnabler::registerKeywordIn(table, "ProfileScale", readTriple<&TextChar::profileScale>);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

} // namespace

// The run index is copied as a bare number, so it names the same style only in a block whose runs
// are in the same order. A new field must be added here by hand, or copies will lack it.
void TextChar::assign(const TextChar& other) {
    code = other.code;
    attrIndex = other.attrIndex;
    origIndex = other.origIndex;
    isNew = other.isNew;
    posX = other.posX;
    posY = other.posY;
    std::memcpy(profileOffset, other.profileOffset, sizeof profileOffset);
    std::memcpy(profileScale, other.profileScale, sizeof profileScale);
    charWidth = other.charWidth;
    baseY = other.baseY;
    baseShift = other.baseShift;
}

int TextChar::writeBody(CommandIO* io) {
    // The code is written as a decimal number, so the letter A becomes "Char 65" and no character
    // needs escaping.
    io->writeFormattedLine("Char %d\n", int(code));
    io->writeFormattedLine("AttrIndex %d\n", attrIndex);
    io->writeFormattedLine("CharPosX %f\n", posX);
    io->writeFormattedLine("CharPosY %f\n", posY);
    io->writeFormattedLine("CharWidth %f\n", charWidth);
    io->writeFormattedLine("CharBaseY %f\n", baseY);
    io->writeFormattedLine("CharBaseShift %f\n", baseShift);
    io->writeFormattedLine("OrigIndex %d\n", origIndex);
    // %g keeps six significant digits, where %f above keeps six decimals: 1234.5678 is written
    // here as 1234.57.
    io->writeFormattedLine("ProfileOffset %g %g %g\n", profileOffset[0], profileOffset[1], profileOffset[2]);
    return io->writeFormattedLine("ProfileScale %g %g %g\n", profileScale[0], profileScale[1], profileScale[2]) < 0 ? -1
                                                                                                                    : 0;
}

NameTable* TextChar::keywordTable() {
    // One table, made on the first call, serves all characters.
    static KeywordTable keywords(fillKeywords, 61);
    return keywords.table();
}
