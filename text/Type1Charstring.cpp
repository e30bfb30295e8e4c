// The Type 1 charstring interpreter of Type1FontParser: runs decrypted charstrings into glyph records,
// draws flex from the standard Subrs 0 to 2 and assembles "seac" accented characters.
#include "text/Type1FontParser.h"

#include "text/CffPathState.h"
#include "text/FontBytes.h"
#include "text/FontTrace.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace orvalis {

namespace {

// One glyph's run ends after this many numbers and operators, counted across all the subroutines
// it calls.
constexpr int64_t kCharstringBudget = 1 << 18;
// And a whole font after this many, so that thousands of such glyphs cannot add up to a hang.
constexpr int64_t kFontCharstringBudget = 1 << 24;
// The test is depth > 10 and the glyph's own charstring has depth 0, so a subroutine at depth 11
// still runs but its own calls are ignored.
constexpr int kMaxSubroutineDepth = 10;

// The operand stack holds 16.16 fixed-point values, so that "div" gives a real quotient (86 2500 9 div
// is 277.78); operators take their arguments rounded to whole units, half away from zero.
constexpr int64_t kOne = 65536;

// Negative values are negated before the half is added because integer division truncates toward
// zero: -1.5 becomes -2, where adding the half directly would give -1.
int32_t roundFixed(int64_t value) {
    int64_t rounded = value >= 0 ? (value + kOne / 2) / kOne : -((-value + kOne / 2) / kOne);
    return wrap(rounded);
}

// a / b of two fixed-point values, rounded half away from zero.
int64_t divideFixed(int64_t a, int64_t b) {
    // The sign is set aside so that rounding works on magnitudes. The divisor must not be zero;
    // the "div" operator checks that before calling.
    bool negative = (a < 0) != (b < 0);
    uint64_t magnitudeA = uint64_t(a < 0 ? -a : a);
    uint64_t magnitudeB = uint64_t(b < 0 ? -b : b);
    // Stack values stay within 48 bits, so the shifted dividend fits.
    uint64_t quotient = ((magnitudeA << 16) + magnitudeB / 2) / magnitudeB;
    // The cap keeps the result inside the 48 bits that a later division relies on: 40000 divided
    // by 1/65536 would be 2621440000, above INT32_MAX.
    int64_t value = int64_t(std::min<uint64_t>(quotient, uint64_t(INT32_MAX) * kOne));
    return negative ? -value : value;
}

// One-byte operators carry -1 as their second byte, the same value run() passes when no escape
// byte 12 was read.
struct Type1Operator {
    int first;
    int second;
    const char* name;
};

// Sorted by first and second byte for the binary search.
constexpr Type1Operator operators[] = {
    {1, -1, "hstem"},
    {3, -1, "vstem"},
    {4, -1, "vmoveto"},
    {5, -1, "rlineto"},
    {6, -1, "hlineto"},
    {7, -1, "vlineto"},
    {8, -1, "rrcurveto"},
    {9, -1, "closepath"},
    {10, -1, "callsubr"},
    {11, -1, "return"},
    {12, 0, "dotsection"},
    {12, 1, "vstem3"},
    {12, 2, "hstem3"},
    {12, 6, "seac"},
    {12, 7, "sbw"},
    {12, 12, "div"},
    {12, 16, "callothersubr"},
    {12, 17, "pop"},
    {12, 33, "setcurrentpoint"},
    {13, -1, "hsbw"},
    {14, -1, "endchar"},
    {21, -1, "rmoveto"},
    {22, -1, "hmoveto"},
    {30, -1, "vhcurveto"},
    {31, -1, "hvcurveto"},
};

const Type1Operator* findOperator(int first, int second) {
    auto less = [](const Type1Operator& a, const Type1Operator& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    };
    Type1Operator wanted{first, second, nullptr};
    auto it = std::lower_bound(std::begin(operators), std::end(operators), wanted, less);
    // The search returns the first entry not below the wanted one, so equality must be checked:
    // byte 2 is no operator, yet it lands on "vstem".
    if (it != std::end(operators) && it->first == first && it->second == second) return &*it;
    return nullptr;
}

} // namespace

const Type1FontParser::Subroutine* Type1FontParser::findSubroutine(int32_t number) const {
    auto found = subrIndex_.find(number);
    return found != subrIndex_.end() ? &subrs_[found->second] : nullptr;
}

// Entry point for one glyph. The stacks and the flex flag are members shared by all nested run()
// calls, so they are reset here and not in run(). A null record means the charstring is only
// traced.
void Type1FontParser::runCharstring(const std::vector<uint8_t>& bytes, GlyphRecord* record) {
    stack_.clear();
    postScriptStack_.clear();
    flexMode_ = false;
    // A negative lenIV runs nothing.
    if (lenIV < 0) return;
    if (!record) {
        // Only traced: it neither draws nor spends the font's budget.
        budget_ = kCharstringBudget;
        // The first lenIV bytes are the leading filler of Type 1 encryption and not part of the
        // program, so reading starts after them.
        run(bytes, size_t(lenIV), nullptr, nullptr, 0, true);
        return;
    }
    // Near the end of the font's budget a glyph gets only what is left. Once that is zero, the
    // first byte of a program already takes budget_ below zero and the glyph is dropped.
    const int64_t granted = std::min(kCharstringBudget, kFontCharstringBudget - fontBudgetSpent_);
    budget_ = granted;
    CffPathState path(font_, record, matrix, false);
    run(bytes, size_t(lenIV), record, &path, 0, fontTraceOn());
    // budget_ is negative after an overrun, and each caller's loop may lower it further while
    // returning, so it is clamped to charge no more than was granted.
    fontBudgetSpent_ += granted - std::max<int64_t>(budget_, 0);
    // A charstring beyond the glyph's or the font's budget, or drawing without end, is damaged.
    if (budget_ < 0 || path.overflowed()) {
        // Only the outline is dropped; a side bearing and advance width already read stay in the
        // record.
        record->contours.clear();
        noteDamagedGlyph();
    }
}

// Runs one charstring or subroutine and calls itself for "callsubr". Operands stay on the shared
// stack across calls, so a subroutine can use its caller's values and leave results behind. If
// record is null, path may be null too, since no drawing operator is reached.
void Type1FontParser::run(const std::vector<uint8_t>& bytes, size_t start, GlyphRecord* record, CffPathState* path,
                          int depth, bool trace) {
    const size_t size = bytes.size();
    size_t position = start;
    // Reading past the end yields 0 and still advances, so a number cut off at the end is
    // completed with zeros and the loop then stops.
    auto next = [&]() -> int { return position < size ? bytes[position++] : (++position, 0); };
    // Arguments are counted from the bottom of the stack, and a missing one reads as 0.
    auto arg = [&](size_t i) -> int32_t { return i < stack_.size() ? roundFixed(stack_[i]) : 0; };
    auto pop = [&]() -> int64_t {
        if (stack_.empty()) return 0;
        int64_t value = stack_.back();
        stack_.pop_back();
        return value;
    };

    while (position < size) {
        if (--budget_ < 0 || (path && path->overflowed())) return;
        int b = next();
        if (b >= 32) {
            int32_t value = decodeCharstringNumber(b, next, false);
            if (trace) fontTrace(" %d", value);
            if (record) stack_.push_back(int64_t(value) * kOne);
            continue;
        }
        int second = b == 12 ? next() : -1;
        const Type1Operator* op = findOperator(b, second);
        if (!op) {
            if (trace) fontTrace(" UNKNOWN_CMD(%d,%d)", b, second);
            continue;
        }
        if (trace) fontTrace(" %s", op->name);
        // A trace-only run stops here for every operator, so it lists the calls of a charstring
        // without following them.
        if (!record) continue;

        // Most operators consume the whole stack. Those that leave values for the next operator
        // set this to false.
        bool clearStack = true;
        switch (b) {
        case 4: // vmoveto
            // During flex, moves draw nothing and leave dx dy pairs on the stack for drawFlex. A
            // vertical move has only dy, so a 0 goes in below it: 5 becomes 0 5. A horizontal move
            // gets its 0 on top instead.
            if (flexMode_)
                stack_.insert(stack_.end() - std::min<size_t>(stack_.size(), 1), int64_t(0));
            else
                path->addPathPoint(0, arg(0), CffPathState::Moveto, true);
            break;
        case 22: // hmoveto
            if (flexMode_)
                stack_.push_back(int64_t(0));
            else
                path->addPathPoint(arg(0), 0, CffPathState::Moveto, true);
            break;
        case 21: // rmoveto
            if (!flexMode_) path->addPathPoint(arg(0), arg(1), CffPathState::Moveto, true);
            break;
        case 5: path->line(arg(0), arg(1)); break;
        case 6: path->line(arg(0), 0); break;
        case 7: path->line(0, arg(0)); break;
        case 8: path->curve(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5)); break;
        case 30: path->curve(0, arg(0), arg(1), arg(2), arg(3), 0); break;
        case 31: path->curve(arg(0), 0, arg(1), arg(2), 0, arg(3)); break;
        case 9: path->closePath(); break;
        case 10: { // callsubr
            clearStack = false;
            if (stack_.empty() || depth > kMaxSubroutineDepth) break;
            int32_t number = roundFixed(pop());
            // Subrs 0 to 2 are handled by number and their bytes are never run: 1 starts
            // collecting flex moves, 0 draws them, and 2, called after each move, has nothing to
            // do because the pair is already on the stack.
            if (number == 1) {
                if (!flexMode_) {
                    stack_.clear();
                    flexMode_ = true;
                    fontTrace(" FLEX[");
                }
            } else if (number == 0) {
                if (flexMode_) {
                    flexMode_ = false;
                    drawFlex(*path);
                    stack_.clear();
                    fontTrace("]FLEX");
                }
            } else if (number != 2) {
                if (const Subroutine* subr = findSubroutine(number))
                    run(subr->bytes, size_t(std::max(lenIV, 0)), record, path, depth + 1, false);
                else
                    fontTrace(" >> ERROR: can't find subr: %d <<", number);
            }
            break;
        }
        // The stack is kept so that a subroutine's results reach its caller.
        case 11: // return
            clearStack = false;
            break;
        case 13: // hsbw
            record->leftSideBearing = arg(0);
            record->advanceWidth = arg(1);
            path->setCurrentPoint(arg(0), 0);
            break;
        case 12:
            switch (second) {
            case 6: // seac
                // Only queued, because the base and accent glyphs may not have been read yet;
                // resolveAccents builds the outline later.
                accents_.push_back({arg(0), arg(1), arg(2), arg(3), arg(4), record->code});
                break;
            case 7: // sbw
                record->leftSideBearing = arg(0);
                record->advanceWidth = arg(2);
                path->setCurrentPoint(arg(0), arg(1));
                break;
            case 12: { // div
                clearStack = false;
                // The divisor is on top, so it comes off first. Division by zero gives the largest
                // whole value.
                int64_t divisor = pop();
                int64_t dividend = pop();
                stack_.push_back(divisor == 0 ? int64_t(INT32_MAX) * kOne : divideFixed(dividend, divisor));
                break;
            }
            // The top value, the routine's number, is dropped, and the next is the count of
            // arguments to move over. They can then be fetched with "pop": in "4 1 3 callothersubr
            // pop callsubr" the 4 moves across and back, and subroutine 4 runs. A count above the
            // stack size stops when the stack is empty.
            case 16: { // callothersubr
                clearStack = false;
                if (stack_.empty()) break;
                postScriptStack_.clear();
                pop();
                int32_t count = roundFixed(pop());
                for (int32_t i = 0; i < count && !stack_.empty(); ++i) postScriptStack_.push_back(pop());
                break;
            }
            case 17: // pop
                clearStack = false;
                if (postScriptStack_.empty()) {
                    stack_.push_back(-kOne);
                } else {
                    stack_.push_back(postScriptStack_.back());
                    postScriptStack_.pop_back();
                }
                break;
            case 33: // setcurrentpoint
                path->setCurrentPoint(arg(0), arg(1));
                break;
            default: // dotsection, vstem3, hstem3
                break;
            }
            break;
        default: // hstem, vstem, endchar
            break;
        }
        // In flex mode the stack must survive each move, or the collected pairs would be lost.
        if (clearStack && !flexMode_) stack_.clear();
    }
}

// Draws two curves from seven dx dy pairs. The last three of the 17 values are the flex height and
// the end position, which are not needed for drawing. With fewer values nothing is drawn; with
// more, the first 17 are used.
void Type1FontParser::drawFlex(CffPathState& path) {
    const size_t count = stack_.size();
    if (count != 17) fontTrace(" >> ERROR: expecting 17 flex points, found: %d <<", int(count));
    if (count <= 16) return;
    int32_t w[17];
    for (size_t i = 0; i < 17; ++i) w[i] = roundFixed(stack_[i]);
    // The first move goes to a reference point and the second is relative to it, so their sum is
    // the first control point: (100, 0) and (-60, 5) give (40, 5).
    path.addPathPoint(wrap(int64_t(w[0]) + w[2]), wrap(int64_t(w[1]) + w[3]), CffPathState::CurvePoint, false);
    path.addPathPoint(w[4], w[5], CffPathState::CurvePoint, false);
    path.addPathPoint(w[6], w[7], CffPathState::CurvePoint, true);
    path.addPathPoint(w[8], w[9], CffPathState::CurvePoint, false);
    path.addPathPoint(w[10], w[11], CffPathState::CurvePoint, false);
    path.addPathPoint(w[12], w[13], CffPathState::CurvePoint, true);
}

// Must run once all glyph records exist, since it looks the parts up among them. Entries are
// handled in queue order, so a base that is itself a "seac" glyph is complete only if its entry
// came earlier.
void Type1FontParser::resolveAccents() {
    std::vector<GlyphRecord>& records = font_.glyphRecords;
    if (accents_.empty()) return;
    // The first record of each code and of each name.
    std::unordered_map<int32_t, size_t> byCode;
    std::unordered_map<std::string, size_t> byName;
    for (size_t i = 0; i < records.size(); ++i) {
        // emplace leaves an existing key alone, so a duplicate code or name keeps its first
        // record.
        byCode.emplace(records[i].code, i);
        byName.emplace(records[i].name, i);
    }
    auto withCode = [&](int32_t code) -> GlyphRecord* {
        auto found = byCode.find(code);
        return found != byCode.end() ? &records[found->second] : nullptr;
    };
    auto withName = [&](const char* name) -> GlyphRecord* {
        auto found = byName.find(name);
        return found != byName.end() ? &records[found->second] : nullptr;
    };
    for (const Accent& accent : accents_) {
        GlyphRecord* target = accent.code >= 0 ? withCode(accent.code) : nullptr;
        if (!target) continue;
        // "seac" names both characters by their Adobe standard codes, so both are found by name.
        const char* baseName = standardEncodingName(accent.bchar);
        if (GlyphRecord* base = baseName ? withName(baseName) : nullptr) {
            // Copied outlines count against the point budget, so many accented glyphs sharing a
            // large base cannot grow without limit.
            if (!pointBudget_.take(base->weight())) {
                noteDamagedGlyph();
                continue;
            }
            target->contours = GlyphContours(base->contours);
        }
        const char* name = accentName(accent.achar);
        if (!name) continue;
        GlyphRecord* mark = withName(name);
        if (!mark) continue;
        // Copied first because the mark can be the target record itself, whose contours grow in
        // the loop below.
        const GlyphContours contours = mark->contours;
        // If the mark does not fit, the target keeps the base without its accent.
        if (target->weight() + mark->weight() > kMaxGlyphPoints || !pointBudget_.take(mark->weight())) {
            noteDamagedGlyph();
            continue;
        }
        // The accent's own outline starts at its side bearing asb; like other Type 1 renderers we measure adx
        // from the accented character's side bearing point (its hsbw), which puts the accent where the
        // font's designer saw it.
        const int64_t dx = int64_t(accent.adx) - accent.asb + target->leftSideBearing;
        // With asb 20, adx 150 and a side bearing of 30, dx is 160, so an accent point at x 20
        // lands at 180. Each contour is a copy, so the accent glyph's own outline stays unmoved.
        for (GlyphContour contour : contours) {
            for (GlyphPoint& point : contour) {
                point.x = wrap(point.x + dx);
                point.y = wrap(int64_t(point.y) + accent.ady);
            }
            target->contours.push_back(std::move(contour));
        }
    }
    // Emptied so that a second call does not add the accents again.
    accents_.clear();
}

} // namespace orvalis
