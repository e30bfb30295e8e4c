// Feeds arbitrary bytes to the frame manager's layout block reader, as a project or Prefs file would hand
// them over. Whatever loads is written, read into a fresh frame manager and written again, and the two texts
// must agree; a remembered layout that loads must hold usable frames.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/VellFrameManager.h"
#include "fuzz/KeywordBlockText.h"
#include "toolkit/ovFrameTree.h"

namespace {

// Reads a block body into the manager until its "end", an error or the end of the input.
void read(VellFrameManager& manager, const void* bytes, size_t size) {
    HGLOBAL input = memoryBlockOf(bytes, size);
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        const int base = io.depth();
        io.pushObject(&manager);
        for (int commands = 0; io.depth() > base && io.hasInput() && commands < 10000; ++commands)
            if (io.processNextCommand() == -3) break;
        while (io.depth() > base) io.popObject();
    }
    GlobalFree(input);
}

std::string write(VellFrameManager& manager) {
    return writtenText([&](MemCmdIO& io) { manager.writeBody(&io); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 16)) return 0;
    VellFrameManager first;
    read(first, data, size);
    if (ovFrameTree* layout = first.currentLayout())
        if (layout->root() == nullptr) std::abort();
    const std::string text = write(first);
    VellFrameManager second;
    read(second, text.data(), text.size());
    if (write(second) != text) std::abort();
    return 0;
}
