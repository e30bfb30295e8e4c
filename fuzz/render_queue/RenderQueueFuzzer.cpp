// Feeds arbitrary bytes to the batch render queue's reader as a "Batch Render List" file: every
// "begin RenderItemUnit" block becomes an entry, which asks for its output suffixes as the batch renderer does.
// The entries read are written out and read back, and written again: the second and third lists must agree.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "render/RenderItemUnit.h"

namespace {

using Entries = std::vector<std::unique_ptr<RenderItemUnit>>;

// Reads the file's entry blocks until the input ends or a block fails.
void readList(const char* path, Entries& entries) {
    AFileIO io(nullptr, false);
    if (io.openInput(path) != 0) std::abort();
    char word[64];
    while (io.readToken(word, sizeof word) == 0) {
        if (std::strcmp(word, "begin") != 0 || io.readToken(word, sizeof word) != 0 ||
            std::strcmp(word, "RenderItemUnit") != 0)
            return;
        auto entry = std::make_unique<RenderItemUnit>();
        bool finished = false;
        entry->setFinished([&](RenderItemUnit*) { finished = true; });
        const int depth = io.depth();
        io.pushObject(entry.get());
        int result = 0;
        while (result == 0 && io.depth() > depth && io.hasInput()) result = io.processNextCommand();
        if (!finished) return;
        RenderItemUnit::outputSuffix(entry->Type, true, entry->VariableIndex);
        RenderItemUnit::outputSuffix(entry->Type, false, -1);
        entries.push_back(std::move(entry));
    }
}

std::string writeList(const Entries& entries, MemoryFile& file) {
    AFile out(file.path());
    if (out.openWrite() != 0) std::abort();
    {
        AFileIO io(nullptr, false);
        io.setOutput(&out);
        for (const auto& entry : entries) entry->writeBlock(&io);
        io.closeOutput();
    }
    if (out.close() != 0) std::abort();
    return file.text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    static MemoryFile input("render-list"), first("render-list-first"), second("render-list-second");
    input.assign(data, size);
    Entries read;
    readList(input.path(), read);
    const std::string firstText = writeList(read, first);
    Entries again;
    readList(first.path(), again);
    if (again.size() != read.size()) std::abort();
    const std::string secondText = writeList(again, second);
    Entries third;
    readList(second.path(), third);
    if (writeList(third, first) != secondText) std::abort();
    return 0;
}
