// SharedCurvePoints: the points of a path's curves as spans of one outline block.
#include "geometry/SharedCurvePoints.h"

#include "foundation/OutOfMemory.h"
#include "geometry/Curve2.h"
#include "geometry/CurveBlockCache.h"

#include <type_traits>

namespace {

static_assert(std::is_trivially_destructible_v<CurvePoint>, "shared points are freed without being destroyed");
static_assert(alignof(CurvePoint) <= alignof(SharedElementBlock), "shared points follow the block's header");

std::size_t sharedBlockBytes(uint32_t count) {
    return sizeof(SharedElementBlock) + std::size_t(count) * sizeof(CurvePoint);
}

// The byte count comes from elementCount, so it is read before the header is destroyed;
// sharedBlockBytes also sized the allocation, so the two agree.
void releaseSharedPoints(SharedElementBlock* block) noexcept {
    const std::size_t bytes = sharedBlockBytes(block->elementCount);
    block->~SharedElementBlock();
    releaseCurveBlock(block, bytes);
}

} // namespace

SharedElementBlock* makeSharedCurvePoints(int32_t count, uint32_t spans) {
    // The product is taken in 64 bits, so a large count cannot wrap past the test.
    if (count < 0 || uint64_t(count) * sizeof(CurvePoint) > UINT32_MAX) throwOutOfMemory();
    void* memory = allocateCurveBlock(sharedBlockBytes(uint32_t(count)));
    if (!memory) throwOutOfMemory();
    return new (memory) SharedElementBlock{{spans}, uint32_t(count), releaseSharedPoints};
}

void releaseSharedCurvePoints(DynArray<Curve2>& curves) noexcept {
    SharedElementBlock* run = nullptr;
    uint32_t shares = 0;
    for (Curve2& curve : curves) {
        SharedElementBlock* block = curve.points.lender();
        if (!block) continue;
        // Curves lent by blocks A, A, B, A end in dropShares(2), dropShares(1) and dropShares(1);
        // a curve without a lender does not end a run.
        if (block != run) {
            if (run) run->dropShares(shares);
            run = block;
            shares = 0;
        }
        ++shares;
        // The share stays counted until the run ends, when one dropShares call gives back the
        // whole run's.
        curve.points.leaveSpanKeepingShare();
    }
    if (run) run->dropShares(shares);
}
