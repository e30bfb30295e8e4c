// The Object Drawing panel's record in a workspace is outside input: any bytes give a record or the reader's
// failure, never a crash, a hang, an overrun or a picture larger than any thumbnail. A record that was read is
// written and read again as the next start would: from the second text on, what is written reads back to
// itself, and a thumbnail that survived reading survives its own JPEG.
#include "fuzz/KeywordBlockText.h"
#include "document/ThumbnailKeywords.h"
#include "panels/VellObjectEditorPanelUIState.h"
#include "toolkit/ovPicture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VellObjectEditorPanelUIState state;
    readKeywordRecord(state, data, size);
    check(state.lastSubTools.size() <= static_cast<size_t>(VellObjectEditorPanelUIState::kShelfButtonCount));
    std::unique_ptr<ovPicture> picture = std::move(state.thumbnailSlot());
    if (picture) {
        check(picture->width() >= 1 && picture->width() <= kLargestThumbnailSide);
        check(picture->height() >= 1 && picture->height() <= kLargestThumbnailSide);
    }

    // The written text carries no JPEG here: a JPEG is encoded anew from its decoded pixels each time.
    VellObjectEditorPanelUIState first;
    const std::string firstText = recordBodyText(state);
    readKeywordRecord(first, firstText.data(), firstText.size());
    const std::string text = recordBodyText(first);
    VellObjectEditorPanelUIState again;
    readKeywordRecord(again, text.data(), text.size());
    check(recordBodyText(again) == text);

    if (picture && picture->isSection()) {
        const int width = picture->width(), height = picture->height();
        again.setThumbnail(std::move(picture));
        again.setTextThumbnail(true);
        const std::string withPicture = recordBodyText(again);
        VellObjectEditorPanelUIState reread;
        readKeywordRecord(reread, withPicture.data(), withPicture.size());
        // A picture too large for one line of digits is not written at all.
        if (withPicture.find("JPEGThumbnail") != std::string::npos) {
            check(reread.thumbnail() != nullptr);
            check(reread.thumbnail()->width() == width && reread.thumbnail()->height() == height);
        }
    }
    return 0;
}
