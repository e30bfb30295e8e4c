// The motion path block: defaults, copies, the editor's values, its fourteen lines and its keywords.
#include "animation/AnimPath.h"

#include <cstring>

#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"

namespace {

// Keeps the settings of a motion path and moves them between the fields, the editor's float array
// and keyword lines. A table pairs each keyword with a small reader that casts the object back to
// AnimPath and stores into one field; the closing end keyword then rebuilds the profile from the
// values read. Reading and writing share the style names, which are indexed by the Style enum and
// so must follow its order.
constexpr const char* kStyleNames[] = {"same", "even", "reverse", "two_point", "three_point", "random"};
static_assert(sizeof kStyleNames / sizeof *kStyleNames == AnimPath::kStyleCount);

AnimPath* asPath(CommandEnabler* object) {
    return static_cast<AnimPath*>(object);
}

// Rounds to the nearest float yet returns a double, so 0.1 comes back as about 0.1000000015.
double single(double value) {
    return static_cast<double>(static_cast<float>(value));
}

// The path's reals are kept in single precision, as the editors show them.
int readReal(CommandIO* io, CommandEnabler* object, const char* keyword, double AnimPath::*field) {
    readSingleOrNote(io, keyword, &(asPath(object)->*field));
    return 0;
}

int readStyle(CommandIO* io, CommandEnabler* object, const char* keyword, AnimPath::Style AnimPath::*field) {
    char token[256];
    // A value that can't be read is noted and the field keeps what it had; the 0 returned is the
    // same as after a good read.
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue(keyword);
        return 0;
    }
    // An unknown name does overwrite the field, because styleCode answers Same for it.
    asPath(object)->*field = AnimPath::styleCode(token);
    return 0;
}

int readSeed(CommandIO* io, CommandEnabler* object, const char* keyword, int32_t AnimPath::*field) {
    int value = 0;
    if (readSwitchOrNote(io, keyword, &value)) asPath(object)->*field = value;
    return 0;
}

// One word supplies the reader's name, the keyword passed on to readReal and the field, so these
// three stay in step. The keyword a file is matched against is the separate text in fillKeywords.
#define KINEMORA_PATH_REAL(name)                                                                                       \
    int read_##name(CommandIO* io, CommandEnabler* object) {                                                           \
        return readReal(io, object, #name, &AnimPath::name);                                                           \
    }
KINEMORA_PATH_REAL(bowAmount)
KINEMORA_PATH_REAL(bowAmount2)
KINEMORA_PATH_REAL(bowCenter)
KINEMORA_PATH_REAL(bowDirection)
KINEMORA_PATH_REAL(bowDirection2)
KINEMORA_PATH_REAL(startOvershoot)
KINEMORA_PATH_REAL(endOvershoot)
KINEMORA_PATH_REAL(startPinch)
KINEMORA_PATH_REAL(endPinch)
KINEMORA_PATH_REAL(twist)
#undef KINEMORA_PATH_REAL

int readAmountStyle(CommandIO* io, CommandEnabler* object) {
    return readStyle(io, object, "bowAmountStyle", &AnimPath::bowAmountStyle);
}
int readDirectionStyle(CommandIO* io, CommandEnabler* object) {
    return readStyle(io, object, "bowDirectionStyle", &AnimPath::bowDirectionStyle);
}
int readAmountSeed(CommandIO* io, CommandEnabler* object) {
    return readSeed(io, object, "bowAmountStyleSeed", &AnimPath::bowAmountStyleSeed);
}
int readDirectionSeed(CommandIO* io, CommandEnabler* object) {
    return readSeed(io, object, "bowDirectionStyleSeed", &AnimPath::bowDirectionStyleSeed);
}

// A path read from a file carries the profile of slot 0 of 0 slots.
void finishPath(CommandEnabler* object) {
    asPath(object)->rebuildStoredProfile();
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "bowAmount", read_bowAmount);
    CommandEnabler::registerKeywordIn(table, "bowAmount2", read_bowAmount2);
    CommandEnabler::registerKeywordIn(table, "bowAmountStyle", readAmountStyle);
    CommandEnabler::registerKeywordIn(table, "bowAmountStyleSeed", readAmountSeed);
    CommandEnabler::registerKeywordIn(table, "bowCenter", read_bowCenter);
    CommandEnabler::registerKeywordIn(table, "bowDirection", read_bowDirection);
    CommandEnabler::registerKeywordIn(table, "bowDirection2", read_bowDirection2);
    CommandEnabler::registerKeywordIn(table, "bowDirectionStyle", readDirectionStyle);
    CommandEnabler::registerKeywordIn(table, "bowDirectionStyleSeed", readDirectionSeed);
    CommandEnabler::registerKeywordIn(table, "startOvershoot", read_startOvershoot);
    CommandEnabler::registerKeywordIn(table, "endOvershoot", read_endOvershoot);
    CommandEnabler::registerKeywordIn(table, "startPinch", read_startPinch);
    CommandEnabler::registerKeywordIn(table, "endPinch", read_endPinch);
    CommandEnabler::registerKeywordIn(table, "twist", read_twist);
    // The profile is rebuilt at this keyword alone, so the value lines may come in any order
    // before it.
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finishPath>);
}

} // namespace

AnimPath::AnimPath() {
    setDefaults();
}

// Takes the permutations along, so a random style gives the copy the same slot values without a
// redraw; assign leaves them out. The reals aren't rounded here.
AnimPath::AnimPath(const AnimPath& other) : CommandEnabler(other) {
    copyValues(other);
    amountOrder = other.amountOrder;
    directionOrder = other.directionOrder;
    profile.assign(other.profile);
}

AnimPath& AnimPath::operator=(const AnimPath& other) {
    if (this == &other) return *this;
    copyValues(other);
    amountOrder = other.amountOrder;
    directionOrder = other.directionOrder;
    profile.assign(other.profile);
    return *this;
}

// Copies the fourteen stored settings and nothing derived; callers deal with the permutations and
// the profile. A new setting has to be added here too, or copies would keep their old value.
void AnimPath::copyValues(const AnimPath& other) {
    bowAmount = other.bowAmount;
    bowAmount2 = other.bowAmount2;
    bowAmountStyle = other.bowAmountStyle;
    bowAmountStyleSeed = other.bowAmountStyleSeed;
    bowCenter = other.bowCenter;
    bowDirection = other.bowDirection;
    bowDirection2 = other.bowDirection2;
    bowDirectionStyle = other.bowDirectionStyle;
    bowDirectionStyleSeed = other.bowDirectionStyleSeed;
    startOvershoot = other.startOvershoot;
    endOvershoot = other.endOvershoot;
    startPinch = other.startPinch;
    endPinch = other.endPinch;
    twist = other.twist;
}

// Same values as the member initialisers in AnimPath.h; change both together.
void AnimPath::setDefaults() {
    bowAmount = 0.0;
    bowAmount2 = 100.0;
    bowAmountStyle = Same;
    bowAmountStyleSeed = 0;
    bowCenter = 0.0;
    bowDirection = 0.0;
    bowDirection2 = 360.0;
    bowDirectionStyle = Same;
    bowDirectionStyleSeed = 0;
    startOvershoot = 0.0;
    endOvershoot = 0.0;
    startPinch = 0.0;
    endPinch = 0.0;
    twist = 0.0;
}

void AnimPath::assign(const AnimPath& other) {
    // Assigning a path to itself skips the copies but still rounds its reals below.
    if (this != &other) {
        copyValues(other);
        profile.assign(other.profile);
    }
    double* reals[] = {&bowAmount,      &bowAmount2,   &bowCenter,  &bowDirection, &bowDirection2,
                       &startOvershoot, &endOvershoot, &startPinch, &endPinch,     &twist};
    // Only the settings are rounded. The profile arrives as the other path had it and isn't
    // recomputed from the rounded values.
    for (double* value : reals) *value = single(*value);
}

// Leaves the seeds, the permutations and the profile alone, so a new bow amount shows in the
// path's points only after the profile is rebuilt.
void AnimPath::setAll(const float values[12]) {
    auto style = [](float v) {
        // The fraction is dropped, so 2.9 selects Reverse (2), while 6 or -1 falls outside the
        // codes and becomes Same.
        const int code = static_cast<int>(v);
        return code >= 0 && code < kStyleCount ? static_cast<Style>(code) : Same;
    };
    bowAmount = values[0];
    bowAmount2 = values[1];
    bowAmountStyle = style(values[2]);
    bowCenter = values[3];
    bowDirection = values[4];
    bowDirection2 = values[5];
    bowDirectionStyle = style(values[6]);
    startOvershoot = values[7];
    endOvershoot = values[8];
    startPinch = values[9];
    endPinch = values[10];
    twist = values[11];
}

void AnimPath::getAll(float values[12]) const {
    // The order must match setAll index for index. Style codes are small whole numbers and survive
    // the float unchanged; the reals may lose digits.
    const double all[12] = {bowAmount,
                            bowAmount2,
                            static_cast<double>(bowAmountStyle),
                            bowCenter,
                            bowDirection,
                            bowDirection2,
                            static_cast<double>(bowDirectionStyle),
                            startOvershoot,
                            endOvershoot,
                            startPinch,
                            endPinch,
                            twist};
    for (int i = 0; i < 12; ++i) values[i] = static_cast<float>(all[i]);
}

const char* AnimPath::styleName(int style) {
    // A number outside the enum yields "same", so the array is never indexed past its ends.
    return style >= 0 && style < kStyleCount ? kStyleNames[style] : kStyleNames[Same];
}

AnimPath::Style AnimPath::styleCode(const char* name) {
    for (int i = 0; i < kStyleCount; ++i)
        if (std::strcmp(name, kStyleNames[i]) == 0) return static_cast<Style>(i);
    return Same;
}

int AnimPath::writeBody(CommandIO* io) {
    // %f keeps six decimals, so 0.0000004 is stored as 0.000000.
    io->writeFormattedLine("bowAmount %f\n", bowAmount);
    io->writeFormattedLine("bowAmount2 %f\n", bowAmount2);
    io->writeFormattedLine("bowAmountStyle \"%s\"\n", styleName(bowAmountStyle));
    // Seeds are stored and permutations aren't: a path read into a new object has empty orders, so
    // for a random style the next rebuildPermutations draws them again from the stored seed.
    io->writeFormattedLine("bowAmountStyleSeed %ld\n", static_cast<long>(bowAmountStyleSeed));
    io->writeFormattedLine("bowCenter %f\n", bowCenter);
    io->writeFormattedLine("bowDirection %f\n", bowDirection);
    io->writeFormattedLine("bowDirection2 %f\n", bowDirection2);
    io->writeFormattedLine("bowDirectionStyle \"%s\"\n", styleName(bowDirectionStyle));
    io->writeFormattedLine("bowDirectionStyleSeed %ld\n", static_cast<long>(bowDirectionStyleSeed));
    io->writeFormattedLine("startOvershoot %f\n", startOvershoot);
    io->writeFormattedLine("endOvershoot %f\n", endOvershoot);
    io->writeFormattedLine("startPinch %f\n", startPinch);
    io->writeFormattedLine("endPinch %f\n", endPinch);
    io->writeFormattedLine("twist %f\n", twist);
    return 0;
}

NameTable& AnimPath::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimPath::keywordTable() {
    return &table();
}

const char* AnimPath::className() const {
    return "AnimPath";
}
