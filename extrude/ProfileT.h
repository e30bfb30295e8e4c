#pragma once

#include "extrude/StoredOutlineProfile.h"
#include "foundation/NameRef.h"

class TextBlock;

// The outline of one character of a text block, stored with the profile in a compact record form (shapes,
// curves, points) so that scene files read back without the text code.
class ProfileT : public StoredOutlineProfile {
public:
    // The most shapes, curves per shape or points per curve a record may announce; real glyphs stay far below.
    static constexpr int kMaxRecordCount = 1 << 20;

    ProfileT(SceneX* scene, const char* name, TextBlock* textBlock, int charIndex);
    ProfileT(SceneX* scene, const char* name, ProfileT* source);
    ProfileT(SceneX* target, ProfileT* source, int mode);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ProfileT"; }
    void refreshInputProfile() override;
    // Answers the stored outline without evaluating the port.
    InputProfile2* inputProfile() override { return &outline(); }

    TextBlock* textBlock();
    void setTextBlock(TextBlock* block);
    void setTextBlockName(const char* name);
    int charIndex() const { return charIndex_; }
    void setCharIndex(int index) { charIndex_ = index; }
    void setOutline(const InputProfile2& outline);
    void assignFrom(ProfileT& other);

    // Record builders of the reader; each gives the "Profile" port a new serial. appendCurve makes exactly
    // pointCount points at the origin; setPoint is false when the last curve has no point of that index.
    void reserveShapes(int n);
    void appendShape(bool closed, int curveCount);
    bool appendCurve(int flags, int segmentType, int pointCount);
    bool setPoint(int index, double x, double y);

    // The reader's form of the records: a curve's points arrive one "p" line after another, so that nothing is
    // allocated for points the input does not hold. False for a point that skips ahead or lies past the count.
    bool beginCurveRecord(int flags, int segmentType, int pointCount);
    bool readPointRecord(int index, double x, double y);
    // Whether the curve being read received every point its record announced.
    bool curveRecordComplete() const;

protected:
    bool mirrorAllowed() const override { return false; }

private:
    NameRef textBlock_;
    int charIndex_ = 0;
    int announcedPoints_ = 0; // of the curve being read
};
