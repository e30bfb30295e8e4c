// The 3D Preview's record in a workspace or project is outside input: any bytes give a record or the reader's
// failure, never a crash, a hang, an overrun or a picture larger than any thumbnail, and whatever was read holds
// split fractions, colours and an opacity within 0..1. From the second text on, what is written reads back to
// itself.
#include "fuzz/KeywordBlockText.h"
#include "document/ThumbnailKeywords.h"
#include "panels/Vell3DPanelUIState.h"
#include "toolkit/ovPicture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

bool unit(double value) {
    return value >= 0.0 && value <= 1.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Vell3DPanelUIState state;
    readKeywordRecord(state, data, size);
    check(unit(state.horizontalSplit) && unit(state.verticalSplit) && unit(state.backgroundOpacity));
    for (float component : state.backgroundColor) check(unit(component));
    std::unique_ptr<ovPicture> picture = std::move(state.thumbnailSlot());
    if (picture) {
        check(picture->width() >= 1 && picture->width() <= kLargestThumbnailSide);
        check(picture->height() >= 1 && picture->height() <= kLargestThumbnailSide);
    }

    // The written text carries no JPEG here: a JPEG is encoded anew from its decoded pixels each time.
    Vell3DPanelUIState first;
    const std::string firstText = recordBodyText(state);
    readKeywordRecord(first, firstText.data(), firstText.size());
    const std::string text = recordBodyText(first);
    Vell3DPanelUIState again;
    readKeywordRecord(again, text.data(), text.size());
    check(recordBodyText(again) == text);
    return 0;
}
