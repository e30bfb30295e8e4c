// Sums several renders of one picture in floats and writes their average back over the picture: the software
// road's motion-blur sub-frames are each rendered into the picture, added here, and replaced by their mean at
// the end. The buffer keeps only the sums and the pass count; the pixels stay the picture's own.
#pragma once

#include "foundation/GlobalBlock.h"

class FloatAccumBuffer {
public:
    // Which rows addImage takes: all, the even ones (row % 2 == 0) or the odd ones; other values take none.
    enum RowMode { kAllRows = 0, kEvenRows = 1, kOddRows = 2 };

    // Sums of width x height RGBA pixels, zero at first, over a target of rows of width x 4 floats, row 0
    // first, which the buffer reads and writes but does not own. Sizes below 0 count as 0; when the sums
    // cannot be allocated the buffer has no rows and adds nothing.
    FloatAccumBuffer(int width, int height, float* target);
    virtual ~FloatAccumBuffer() = default;
    FloatAccumBuffer(const FloatAccumBuffer&) = delete;
    FloatAccumBuffer& operator=(const FloatAccumBuffer&) = delete;

    // The first float of a target row; every row that is added comes through here.
    virtual float* readRow(int row);
    // The pass count starts again; the sums are kept.
    virtual void resetCount() { passCount_ = 0; }
    // Adds the rows the mode names (from a new target when one is given, which then stays the target) and
    // counts one pass whatever the mode took.
    virtual void addImage(float* newTarget, int rowMode);
    // Writes sum / passes (sum alone with no pass) into the target, row r into row height - 1 - r with flip;
    // values of 1 and above, and values that are not numbers, become 1. Sums and count are left as they are.
    virtual void writeAverage(bool flip);

    int width() const { return width_; }
    int height() const { return height_; }
    int passCount() const { return passCount_; }
    // False when the sums could not be allocated.
    bool valid() const { return sums_ != nullptr; }

private:
    int width_;
    int height_;
    GlobalBlock block_;
    float* sums_ = nullptr;
    float* target_;
    int rowStride_;
    int passCount_ = 0;
};
