// The Type 2 charstring interpreter of CffParser: it runs a glyph's charstring and its subroutines and
// turns the path operators into the glyph record's contours.
#include "text/CffParser.h"

#include "foundation/ByteReader.h"
#include "text/CffPathState.h"
#include "text/FontBytes.h"
#include "text/TrueTypeFontParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvalis {

namespace {

// Charstrings, subroutines and subroutine calls are bounded by the data, but calls may fan out: a glyph
// stops being run after this many bytes (real glyphs run a few thousand) and is then left empty.
constexpr int64_t kCharstringBudget = 1 << 18;
// And a whole font after this many, so that thousands of such glyphs cannot add up to a hang.
constexpr int64_t kFontCharstringBudget = 1 << 24;

// Values are the operator bytes themselves. Bytes from 32 up and shortint are taken as operands
// before the switch in run, and the byte after escape selects from the separate numbering in
// escapeOperator.
enum Type2Operator {
    hstem = 1,
    vstem = 3,
    vmoveto = 4,
    rlineto = 5,
    hlineto = 6,
    vlineto = 7,
    rrcurveto = 8,
    callsubr = 10,
    returnOp = 11,
    escape = 12,
    endchar = 14,
    hstemhm = 18,
    hintmask = 19,
    cntrmask = 20,
    rmoveto = 21,
    hmoveto = 22,
    vstemhm = 23,
    rcurveline = 24,
    rlinecurve = 25,
    vvcurveto = 26,
    hhcurveto = 27,
    shortint = 28,
    callgsubr = 29,
    vhcurveto = 30,
    hvcurveto = 31,
};

} // namespace

// currentGlyph_ must be set before the run, because callsubr uses it to find the font dictionary
// whose subroutines apply. A charstring that cannot be loaded leaves the record as it was.
void CffParser::runGlyph(ByteReader& reader, uint32_t glyph, GlyphRecord& record) {
    currentGlyph_ = glyph;
    std::vector<uint8_t>& bytes = charstringBytes_[0];
    if (!loadItem(reader, charStrings_, glyph, bytes)) return;
    runTopLevel(&reader, bytes, record);
}

// With no reader, callSubroutine returns at once, so subroutine calls in these bytes draw nothing,
// though their number is still taken off the stack.
void CffParser::runCharstring(const std::vector<uint8_t>& bytes, GlyphRecord& record) {
    runTopLevel(nullptr, bytes, record);
}

void CffParser::runTopLevel(ByteReader* reader, const std::vector<uint8_t>& bytes, GlyphRecord& record) {
    CffPathState path(owner_.font(), &record, matrix_, true);
    path_ = &path;
    // The glyph gets the smaller of its own limit and what the font has left, so 64 glyphs that
    // use up 1 << 18 each exhaust the font's 1 << 24. From then on granted is 0 and the first byte
    // of a charstring makes budget_ negative.
    const int64_t granted = std::min(kCharstringBudget, kFontCharstringBudget - fontBudgetSpent_);
    budget_ = granted;
    stack_.clear();
    run(reader, bytes, true, 0);
    path_ = nullptr;
    fontBudgetSpent_ += granted - std::max<int64_t>(budget_, 0);
    // A charstring beyond the glyph's or the font's budget, or drawing without end, is damaged.
    if (budget_ < 0 || path.overflowed()) {
        record.contours.clear();
        owner_.noteDamagedGlyph();
    }
}

// An empty stack yields 0, so an operator with too few operands goes on with zeros instead of
// failing.
int32_t CffParser::pop() {
    if (stack_.empty()) return 0;
    int32_t value = stack_.back();
    stack_.pop_back();
    return value;
}

// number is the index after the bias was added. Each depth loads into its own buffer, since the
// caller's loop still reads its own bytes after the call; the deepest call uses entry
// kMaxSubroutineDepth + 1 of charstringBytes_.
void CffParser::callSubroutine(ByteReader* reader, const CffIndex* index, int32_t number, int depth) {
    if (!reader || !index || depth > kMaxSubroutineDepth || number < 0 || uint32_t(number) >= index->count()) return;
    std::vector<uint8_t>& bytes = charstringBytes_[depth + 1];
    if (!loadItem(*reader, *index, uint32_t(number), bytes)) return;
    // Copying a subroutine costs as much as running it: both count against the glyph's budget.
    budget_ -= int64_t(bytes.size());
    if (budget_ >= 0) run(reader, bytes, false, depth + 1);
}

void CffParser::run(ByteReader* reader, const std::vector<uint8_t>& bytes, bool topLevel, int depth) {
    // These belong to the whole glyph. A subroutine carries them on, since it may hold the
    // operator that takes the width, or a hintmask whose length depends on stems its caller
    // counted.
    if (topLevel) {
        widthPending_ = true;
        implicitStemsPending_ = true;
        stemCount_ = 0;
    }
    const size_t size = bytes.size();
    size_t position = 0;
    // Past the end this yields 0 but still moves position, so a cut-off operand leaves position
    // above size, which the test after the loop relies on.
    auto next = [&]() -> int { return position < size ? bytes[position++] : (++position, 0); };
    // The width is an extra operand at the bottom of the stack, looked for once per glyph and
    // dropped, not stored. The caller detects it from the operand count: hstem with 5 values has a
    // width and 2 stems.
    auto takeWidth = [&](bool oddCount) {
        if (widthPending_) {
            widthPending_ = false;
            if (oddCount && !stack_.empty()) stack_.erase(stack_.begin());
        }
    };

    while (position < size) {
        if (--budget_ < 0 || path_->overflowed()) return;
        int b = next();
        if (b >= 32) {
            int32_t value = decodeCharstringNumber(b, next, true);
            stack_.push_back(value);
            continue;
        }
        if (b == shortint) {
            int high = next();
            // The cast gives the 16 bits their sign: bytes FF 38 make 65336, pushed as -200.
            stack_.push_back(int16_t((high << 8) | next()));
            continue;
        }

        const size_t count = stack_.size();
        bool clearStack = true;
        switch (b) {
        case hstem:
        case vstem:
        case hstemhm:
        case vstemhm:
            takeWidth(count % 2 == 1);
            stemCount_ += int32_t(stack_.size() / 2);
            break;
        case vmoveto:
            takeWidth(count == 2);
            addPathPoint(0, pop(), CffPathState::Moveto, true);
            break;
        case hmoveto:
            takeWidth(count == 2);
            addPathPoint(pop(), 0, CffPathState::Moveto, true);
            break;
        case rmoveto:
            takeWidth(count == 3);
            addPathPoint(arg(0), arg(1), CffPathState::Moveto, true);
            break;
        case rlineto:
            widthPending_ = false;
            for (size_t i = 0; i + 1 < count; i += 2) line(stack_[i], stack_[i + 1]);
            break;
        case hlineto:
        // The axis alternates with each value: hlineto with 10 20 30 draws dx 10, dy 20, dx 30.
        case vlineto: {
            widthPending_ = false;
            bool horizontal = b == hlineto;
            for (size_t i = 0; i < count; ++i, horizontal = !horizontal)
                horizontal ? line(stack_[i], 0) : line(0, stack_[i]);
            break;
        }
        case rrcurveto:
            widthPending_ = false;
            for (size_t i = 0; i + 6 <= count; i += 6)
                curve(stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], stack_[i + 4], stack_[i + 5]);
            break;
        case rcurveline: {
            widthPending_ = false;
            size_t i = 0;
            // More than 7 left means a curve of 6 and the final line of 2 both still fit: 14
            // operands give two curves and a line. i never passes count, so the unsigned
            // difference cannot wrap.
            for (; count - i > 7; i += 6)
                curve(stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], stack_[i + 4], stack_[i + 5]);
            if (count - i >= 2) line(stack_[i], stack_[i + 1]);
            break;
        }
        case rlinecurve: {
            widthPending_ = false;
            size_t i = 0;
            // A line is taken only while 6 operands stay behind for the curve: with 10, two lines
            // are drawn and the curve gets the rest.
            for (; count - i > 7; i += 2) line(stack_[i], stack_[i + 1]);
            if (count - i >= 6)
                curve(stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], stack_[i + 4], stack_[i + 5]);
            break;
        }
        case vvcurveto:
        case hhcurveto: {
            widthPending_ = false;
            size_t i = 0;
            int32_t first = 0;
            // An odd count puts the first curve's cross-axis start delta in front; the loop step
            // resets it to 0 for later curves. With 9 operands, the curves start at values 1 and
            // 5.
            if (count % 2 == 1) first = stack_[i++];
            for (; i + 4 <= count; i += 4, first = 0) {
                if (b == vvcurveto)
                    curve(first, stack_[i], stack_[i + 1], stack_[i + 2], 0, stack_[i + 3]);
                else
                    curve(stack_[i], first, stack_[i + 1], stack_[i + 2], stack_[i + 3], 0);
            }
            break;
        }
        case vhcurveto:
        case hvcurveto: {
            widthPending_ = false;
            bool horizontal = b == hvcurveto;
            for (size_t i = 0; count - i > 3; i += 4, horizontal = !horizontal) {
                // The final curve may carry a fifth value that bends its end off the axis. With 9
                // operands the first curve sees 9 left and uses 0, the second sees 5 and takes
                // value 8.
                int32_t last = count - i == 5 ? stack_[i + 4] : 0;
                if (horizontal)
                    curve(stack_[i], 0, stack_[i + 1], stack_[i + 2], last, stack_[i + 3]);
                else
                    curve(0, stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], last);
            }
            break;
        }
        case callsubr: {
            clearStack = false;
            int32_t number = wrap(int64_t(pop()));
            const CffIndex* index = nullptr;
            // The font's own local subroutines win; without any, the font dictionary of the
            // current glyph supplies them. If neither has any, the call is skipped.
            if (!localSubrs_.offsets.empty()) {
                index = &localSubrs_;
            } else {
                int32_t fontDict = fontDictOf(currentGlyph_);
                if (fontDict >= 0 && size_t(fontDict) < fdRecords_.size() &&
                    !fdRecords_[size_t(fontDict)].localSubrs.offsets.empty())
                    index = &fdRecords_[size_t(fontDict)].localSubrs;
            }
            // The operand is signed and the bias turns it into an index from 0: with a bias of
            // 107, -100 calls subroutine 7. The 64-bit sum keeps the addition from overflowing.
            if (index) callSubroutine(reader, index, wrap(int64_t(number) + index->bias), depth);
            break;
        }
        case callgsubr: {
            clearStack = false;
            int32_t number = pop();
            callSubroutine(reader, &globalSubrs_, wrap(int64_t(number) + globalSubrs_.bias), depth);
            break;
        }
        case returnOp: clearStack = false; break;
        case endchar:
            if (widthPending_) {
                widthPending_ = false;
                if (!stack_.empty()) stack_.pop_back();
            }
            break;
        case hintmask:
        case cntrmask:
            // Values waiting before the first hintmask are vertical stems given without their
            // operator, so they are counted here, once the width is taken off.
            if (b == hintmask && implicitStemsPending_) {
                implicitStemsPending_ = false;
                takeWidth(count % 2 == 1);
                stemCount_ += int32_t(stack_.size() / 2);
            }
            // The mask follows the operator with one bit per stem, rounded up to bytes: 9 stems
            // take 2. It must be skipped by its exact length, or its bytes would run as operators.
            position += (size_t(stemCount_) + 7) / 8;
            break;
        case escape:
            clearStack = false;
            escapeOperator(next());
            break;
        default: clearStack = false; break;
        }
        if (clearStack) stack_.clear();
    }
    // Subroutines leave the contour open, since their caller may go on with it. A run that
    // overshot the end skips this close too.
    if (topLevel && position == size) closeContour();
}

void CffParser::addPathPoint(int32_t dx, int32_t dy, CffPathState::Kind kind, bool onCurve) {
    path_->addPathPoint(dx, dy, kind, onCurve);
}

void CffParser::closeContour() {
    path_->closeContour();
}

// Operands come off in reverse, so b is the later one. Sums and products are formed in 64 bits and
// narrowed by wrap as they are pushed.
void CffParser::escapeOperator(int op) {
    auto push = [&](int64_t value) { stack_.push_back(wrap(value)); };
    switch (op) {
    case 3: { // and
        int32_t b = pop(), a = pop();
        push(a != 0 && b != 0);
        break;
    }
    case 4: { // or
        int32_t b = pop(), a = pop();
        push(a != 0 || b != 0);
        break;
    }
    case 5: // not
        push(pop() == 0);
        break;
    case 9: // abs
        push(std::llabs(int64_t(pop())));
        break;
    case 10: { // add
        int64_t b = pop(), a = pop();
        push(a + b);
        break;
    }
    case 11: { // sub
        int64_t b = pop(), a = pop();
        push(a - b);
        break;
    }
    case 12: { // div
        int64_t b = pop(), a = pop();
        push(b == 0 ? INT32_MAX : a / b);
        break;
    }
    case 14: // neg
        push(-int64_t(pop()));
        break;
    case 15: { // eq
        int32_t b = pop(), a = pop();
        push(a == b);
        break;
    }
    case 18: // drop
        pop();
        break;
    case 20: { // put
        int32_t index = pop();
        int32_t value = pop();
        if (index >= 0 && index < 32) transient_[index] = value;
        break;
    }
    case 21: { // get
        int32_t index = pop();
        push(index >= 0 && index < 32 ? transient_[index] : 0);
        break;
    }
    case 22: { // ifelse
        // The operands were pushed as first, second, left, right: 10 20 3 4 leaves 10, because 3
        // <= 4.
        int32_t right = pop(), left = pop(), second = pop(), first = pop();
        push(left <= right ? first : second);
        break;
    }
    case 23: { // random
        randomState_ = randomState_ * 1103515245u + 12345u;
        int64_t r = int64_t(randomState_ >> 1);
        push((r % 32767 + 1) / 32767);
        break;
    }
    case 24: { // mul
        int64_t b = pop(), a = pop();
        push(a * b);
        break;
    }
    case 26: { // sqrt
        int32_t value = pop();
        push(value > 0 ? int64_t(std::sqrt(double(value))) : 0);
        break;
    }
    case 27: // dup
        push(stack_.empty() ? 0 : stack_.back());
        break;
    case 28: // exch
        if (stack_.size() >= 2) std::swap(stack_[stack_.size() - 1], stack_[stack_.size() - 2]);
        break;
    case 29: { // index
        int32_t i = pop();
        if (i < 0) i = 0;
        push(size_t(i) < stack_.size() ? stack_[stack_.size() - 1 - size_t(i)] : 0);
        break;
    }
    case 34: { // hflex
        // The second curve takes back the height of the first, arg(2), so the flex ends at the y
        // where it began.
        curve(arg(0), 0, arg(1), arg(2), arg(3), 0);
        curve(arg(4), 0, arg(5), wrap(-int64_t(arg(2))), arg(6), 0);
        stack_.clear();
        break;
    }
    case 35: // flex
        curve(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
        curve(arg(6), arg(7), arg(8), arg(9), arg(10), arg(11));
        stack_.clear();
        break;
    case 36: { // hflex1
        curve(arg(0), arg(1), arg(2), arg(3), arg(4), 0);
        int64_t rise = int64_t(arg(1)) + arg(3) + arg(7);
        curve(arg(5), 0, arg(6), arg(7), arg(8), wrap(-rise));
        stack_.clear();
        break;
    }
    case 37: { // flex1
        int64_t dx = 0, dy = 0;
        for (size_t i = 0; i < 10; i += 2) {
            dx += arg(i);
            dy += arg(i + 1);
        }
        curve(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
        // The last point has one operand, for the axis with the greater travel over the first five
        // points; the other axis returns to its start. With totals dx 100 and dy 5 it is (arg(10),
        // -5). A tie treats the operand as vertical.
        if (std::llabs(dx) > std::llabs(dy))
            curve(arg(6), arg(7), arg(8), arg(9), arg(10), wrap(-dy));
        else
            curve(arg(6), arg(7), arg(8), arg(9), wrap(-dx), arg(10));
        stack_.clear();
        break;
    }
    default: break;
    }
}

} // namespace orvalis
