// Feeds arbitrary bytes to every keyword stream kind and dispatches them into a sample object with nested
// blocks: from a file, from a memory block, as compiled-in lines and through the standard-stream reader.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/AFileIO.h"
#include "foundation/MemCmdIO.h"
#include "foundation/StringsIO.h"
#include "foundation/TerminalIO.h"
#include "platform/sys/GlobalMemory.h"
#include "tests/foundation/SampleNode.h"

namespace {

const std::string& scratchFile()
{
    static const std::string path = [] {
        char name[] = "/tmp/kinemora-fuzz-XXXXXX";
        const int descriptor = ::mkstemp(name);
        if (descriptor >= 0)
            ::close(descriptor);
        std::atexit([] { ::unlink(scratchFile().c_str()); });
        return std::string(name);
    }();
    return path;
}

void readInto(CommandIO& io)
{
    SampleNode root;
    io.readObject(&root);
    // Whatever was read must write back out without trouble.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        MemCmdIO out(&root);
        out.setOutput(block, 0);
        root.writeBody(&out);
        out.finishOutput();
    }
    GlobalFree(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1 << 20))
        return 0;

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (size)
        std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    {
        MemCmdIO io(nullptr);
        io.setInput(block, 0);
        readInto(io);
    }
    GlobalFree(block);

    FILE* file = std::fopen(scratchFile().c_str(), "wb");
    if (file) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        AFileIO fileIO(nullptr, false);
        if (fileIO.openInput(scratchFile().c_str()) == 0)
            readInto(fileIO);
        TerminalIO terminal(nullptr);
        if (terminal.openInput(scratchFile().c_str()) == 0)
            readInto(terminal);
    }

    // Compiled-in texts: one element per line, ended by an empty text.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<const char*> texts;
    for (const std::string& line : lines)
        texts.push_back(line.c_str());
    texts.push_back("");
    StringsIO strings(nullptr);
    if (strings.setInput(texts.data()) == 0)
        readInto(strings);
    return 0;
}
