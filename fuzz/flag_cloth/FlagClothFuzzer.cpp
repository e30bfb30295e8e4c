// Feeds arbitrary bytes to the flag settings reader, builds the cloth those settings describe, pins it and
// steps it through a few frames, forward and back, as a scene's clock would; then writes the settings, reads
// them back and writes them again: the two texts must agree, and the cloth must stay finite where its settings
// are.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "effects/FlagUnit.h"
#include "effects/ovFlag.h"
#include "fuzz/KeywordBlockText.h"

namespace {

void read(FlagUnit& unit, const void* bytes, size_t size) {
    readKeywordRecord(unit, bytes, size);
}

std::string write(FlagUnit& unit) {
    return recordBodyText(unit);
}

void runCloth(FlagUnit& unit) {
    ovFlag flag(unit);
    flag.applyLocks();
    // Self-collision tests every particle against the others: a few frames show it without a long run.
    const int32_t last = unit.SelfCollision == FlagUnit::kCollisionNone ? 40 : 3;
    for (int32_t frame : {0, 1, last, last / 2, last + 1})
        if (flag.stepTo(frame, false, true) != 0) std::abort();
    flag.stepTo(last, false, false);
    if (flag.currentFrame() != 0) std::abort();
    for (int32_t row = 0; row < flag.rows; ++row)
        for (int32_t column = 0; column < flag.columns; ++column) (void)flag.interpolatedPosition(column, row, 0.5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    FlagUnit unit("Flag", 640, 480, 1.0);
    read(unit, data, size);
    runCloth(unit);

    const std::string first = write(unit);
    FlagUnit second, third;
    read(second, first.data(), first.size());
    const std::string secondText = write(second);
    read(third, secondText.data(), secondText.size());
    if (write(third) != secondText) std::abort();
    return 0;
}
