// The float sum of several renders of one picture and the average it writes back over the picture.
#include "render/FloatAccumBuffer.h"

#include <cstddef>

FloatAccumBuffer::FloatAccumBuffer(int width, int height, float* target)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), target_(target), rowStride_(width_ * 4) {
    sums_ = static_cast<float*>(block_.allocateZeroed(static_cast<size_t>(width_) * height_ * 4, sizeof(float)));
    if (!sums_) width_ = height_ = rowStride_ = 0;
}

float* FloatAccumBuffer::readRow(int row) {
    return target_ + static_cast<size_t>(row) * rowStride_;
}

void FloatAccumBuffer::addImage(float* newTarget, int rowMode) {
    if (newTarget) target_ = newTarget;
    if (target_ && (rowMode == kAllRows || rowMode == kEvenRows || rowMode == kOddRows)) {
        const int first = rowMode == kOddRows ? 1 : 0;
        const int step = rowMode == kAllRows ? 1 : 2;
        const int stride = rowStride_;
        for (int r = first; r < height_; r += step) {
            const float* __restrict source = readRow(r);
            float* __restrict sum = sums_ + static_cast<size_t>(r) * stride;
            // The sums never overlap the picture: a plain loop the compiler turns into vector adds.
            for (int i = 0; i < stride; ++i) sum[i] += source[i];
        }
    }
    ++passCount_;
}

void FloatAccumBuffer::writeAverage(bool flip) {
    if (!target_) return;
    const float weight = passCount_ == 0 ? 1.0f : static_cast<float>(1.0 / passCount_);
    const int stride = rowStride_;
    for (int r = 0; r < height_; ++r) {
        const float* __restrict sum = sums_ + static_cast<size_t>(r) * stride;
        float* __restrict destination = target_ + static_cast<size_t>(flip ? height_ - 1 - r : r) * stride;
        for (int i = 0; i < stride; ++i) {
            const float v = sum[i] * weight;
            // Written so that a value that is not a number fails the test and becomes 1 as well.
            destination[i] = v < 1.0f ? v : 1.0f;
        }
    }
}
