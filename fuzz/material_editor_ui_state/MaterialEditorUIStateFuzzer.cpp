// The Material Editor's record in a workspace or project is outside input: any bytes give a record or the reader's
// failure, never a crash, a hang, an overrun or a flag array beyond the editor's ten rows (an index of 2^31 once
// asked for gigabytes). A record that was read writes a text that reads back to itself.
#include "fuzz/KeywordBlockText.h"
#include "panels/materials/VellMaterialPanelUIState.h"

#include <cstdint>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VellMaterialPanelUIState state;
    readKeywordRecord(state, data, size);
    check(state.channelOpen.count() <= VellMaterialPanelUIState::kRowCount);
    const std::string text = recordBodyText(state);
    VellMaterialPanelUIState again;
    readKeywordRecord(again, text.data(), text.size());
    check(again.channelOpen.count() == state.channelOpen.count());
    check(recordBodyText(again) == text);
    return 0;
}
