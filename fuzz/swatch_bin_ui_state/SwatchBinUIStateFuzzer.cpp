// A swatch bin's record in a workspace or project is outside input: any bytes give a record or the reader's
// failure, never a crash, a hang or an overrun, and never a scroll row above the first. A record that was read
// writes a text that reads back to itself.
#include "fuzz/KeywordBlockText.h"
#include "panels/materials/VellSwatchBinUIState.h"

#include <cstdint>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VellSwatchBinUIState state(VellSwatchBinUIState::kObjectStyles);
    readKeywordRecord(state, data, size);
    check(state.scrollPosition >= 0);
    const std::string text = recordBodyText(state);
    VellSwatchBinUIState again(VellSwatchBinUIState::kObjectStyles);
    readKeywordRecord(again, text.data(), text.size());
    check(again.scrollPosition == state.scrollPosition && again.showNamesAndNotes == state.showNamesAndNotes);
    check(recordBodyText(again) == text);
    return 0;
}
