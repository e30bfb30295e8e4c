#pragma once

#include "text/CffPathState.h"
#include "text/FontMatrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;

namespace orvalis {

class TrueTypeFontParser;
struct GlyphRecord;

// The values of a Top DICT or of a CID font DICT that the reader uses; offsets are made absolute.
struct CffTopDict {
    int32_t charstringType = 2;
    bool hasFontMatrix = false;
    float fontMatrix[6] = {0.001f, 0, 0, 0.001f, 0, 0};
    int32_t charStrings = 0;
    int32_t privateSize = 0;
    int32_t privateOffset = 0;
    bool isCid = false;
    int32_t fdArray = 0;
    int32_t fdSelect = 0;
};

// An INDEX of the Compact Font Format: item i spans dataStart + offsets[i] - 1 up to
// dataStart + offsets[i + 1] - 1.
struct CffIndex {
    std::vector<uint32_t> offsets;
    int64_t dataStart = 0;
    int32_t bias = 0;

    uint32_t count() const { return offsets.empty() ? 0 : uint32_t(offsets.size() - 1); }
    int64_t end() const { return offsets.empty() ? dataStart : dataStart + int64_t(offsets.back()) - 1; }
    bool item(uint32_t i, int64_t& start, int64_t& length) const;
};

// Reads the "CFF " table of an OpenType font (header, INDEXes, DICTs, subroutines, the CID structures) and
// creates the glyph records by running each glyph's Type 2 charstring.
class CffParser {
public:
    CffParser(TrueTypeFontParser& owner, uint32_t cffOffset);
    ~CffParser();

    bool readCff(ByteReader& reader);
    void readGlyphs(ByteReader& reader);

    struct Operand {
        bool isReal = false;
        double value = 0;
    };
    // One DICT operator with its operands: the operator (0..21), or -1 when the DICT ends, -2 for a reserved
    // byte, -3 for an operand cut off by the DICT's end and -4 for a malformed real number.
    int readDictOperands(ByteReader& reader, int32_t& remaining);
    const std::vector<Operand>& operands() const { return operands_; }
    bool readTopDict(ByteReader& reader, int64_t start, int64_t length, CffTopDict& dict, bool top);

    // Runs one charstring as a glyph's outline; exposed so that charstrings can be run without a font file.
    void runCharstring(const std::vector<uint8_t>& bytes, GlyphRecord& record);

    // The path operations of the glyph being run: a point by a relative delta (moveto, line or curve point),
    // and the line that closes the open contour back to its start.
    void addPathPoint(int32_t dx, int32_t dy, CffPathState::Kind kind, bool onCurve);
    void closeContour();

    static int32_t subroutineBias(uint32_t count);
    bool readFdSelect(ByteReader& reader, int64_t position);
    const CffTopDict& topDict() const { return topDict_; }
    const CffIndex& globalSubrs() const { return globalSubrs_; }
    int32_t fontDictOf(uint32_t glyph) const;

private:
    struct FdRecord {
        CffIndex localSubrs;
    };
    struct FdSelectEntry {
        uint32_t firstGlyph;
        int32_t fontDict;
    };

    template <typename OperatorHandler>
    void forEachDictOperator(ByteReader& reader, int64_t start, int64_t length, OperatorHandler handle);
    bool readIndex(ByteReader& reader, int64_t position, CffIndex& index);
    bool readPrivateDict(ByteReader& reader, int64_t start, int64_t length, CffIndex& localSubrs, bool needSubrs);
    bool loadItem(ByteReader& reader, const CffIndex& index, uint32_t item, std::vector<uint8_t>& bytes);
    void runGlyph(ByteReader& reader, uint32_t glyph, GlyphRecord& record);
    void runTopLevel(ByteReader* reader, const std::vector<uint8_t>& bytes, GlyphRecord& record);
    void run(ByteReader* reader, const std::vector<uint8_t>& bytes, bool topLevel, int depth);
    void callSubroutine(ByteReader* reader, const CffIndex* index, int32_t number, int depth);
    void escapeOperator(int op);
    void line(int32_t dx, int32_t dy) { addPathPoint(dx, dy, CffPathState::Line, true); }
    void curve(int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3, int32_t dy3) {
        path_->curve(dx1, dy1, dx2, dy2, dx3, dy3);
    }
    int32_t pop();
    int32_t arg(size_t i) const { return i < stack_.size() ? stack_[i] : 0; }

    TrueTypeFontParser& owner_;
    int64_t cffOffset_;
    CffTopDict topDict_;
    FontMatrix matrix_;
    std::vector<Operand> operands_;
    CffIndex charStrings_;
    CffIndex globalSubrs_;
    CffIndex localSubrs_;
    std::vector<FdRecord> fdRecords_;
    std::vector<FdSelectEntry> fdSelect_;
    uint32_t currentGlyph_ = 0;

    // Type 2 interpreter state.
    static constexpr int kMaxSubroutineDepth = 10;
    // The bytes of the charstring run at each call depth, kept from glyph to glyph.
    std::vector<uint8_t> charstringBytes_[kMaxSubroutineDepth + 2];
    std::vector<int32_t> stack_;
    bool widthPending_ = false;
    bool implicitStemsPending_ = false;
    int32_t stemCount_ = 0;
    int32_t transient_[32] = {};
    uint32_t randomState_ = 1;
    int64_t budget_ = 0;
    int64_t fontBudgetSpent_ = 0;
    // The path of the glyph being run.
    CffPathState* path_ = nullptr;
};

} // namespace orvalis
