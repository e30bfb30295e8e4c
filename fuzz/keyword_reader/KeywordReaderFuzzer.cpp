// Feeds arbitrary bytes to every keyword stream kind and dispatches them into a sample object with nested
// blocks: from a file, from a memory block, as compiled-in lines and through the standard-stream reader. Where
// the kinds' rules agree (no quoted strings, carriage returns or NUL bytes, whose handling differs by kind on
// purpose), every kind must read the bytes to the same tokens and the same object.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AFileIO.h"
#include "foundation/MemCmdIO.h"
#include "foundation/StringsIO.h"
#include "foundation/TerminalIO.h"
#include "fuzz/MemoryFile.h"
#include "platform/sys/GlobalMemory.h"
#include "tests/foundation/SampleNode.h"

namespace {

// What one kind made of the input: every token read (with its code), then the object the loader built, written
// out again.
struct Reading {
    std::string tokens;
    int result = 0;
    std::string written;
};

std::string writtenText(SampleNode& root) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        MemCmdIO out(&root);
        out.setOutput(block, 0);
        root.writeBody(&out);
        out.finishOutput();
    }
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text(bytes, GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

// Reads the input twice through fresh streams of one kind: token by token, then as an object.
template <typename OpenStream>
Reading readWith(OpenStream open) {
    Reading reading;
    {
        std::unique_ptr<CommandIO> io = open(nullptr);
        char token[256];
        for (int r = 0, n = 0; r != -3 && n < 1000000; ++n) {
            r = io->readToken(token, sizeof token);
            reading.tokens += std::to_string(r) + ":" + token + "\n";
        }
    }
    SampleNode root;
    std::unique_ptr<CommandIO> io = open(&root);
    reading.result = io->readObject(&root);
    // Whatever was read must write back out without trouble.
    reading.written = writtenText(root);
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    static MemoryFile file("keyword-input");
    file.assign(data, size);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (size) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    const Reading memory = readWith([block](CommandEnabler* root) {
        auto io = std::make_unique<MemCmdIO>(root);
        io->setInput(block, 0);
        return std::unique_ptr<CommandIO>(std::move(io));
    });
    GlobalFree(block);

    const Reading fromFile = readWith([](CommandEnabler* root) {
        auto io = std::make_unique<AFileIO>(root, false);
        if (io->openInput(file.path()) != 0) std::abort();
        return std::unique_ptr<CommandIO>(std::move(io));
    });
    const Reading terminal = readWith([](CommandEnabler* root) {
        auto io = std::make_unique<TerminalIO>(root);
        if (io->openInput(file.path()) != 0) std::abort();
        return std::unique_ptr<CommandIO>(std::move(io));
    });

    // Compiled-in texts: one element per line, ended by an empty text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> texts;
    for (const std::string& line : lines) texts.push_back(line.c_str());
    texts.push_back("");
    const Reading compiled = readWith([&texts](CommandEnabler* root) {
        auto io = std::make_unique<StringsIO>(root);
        io->setInput(texts.data());
        return std::unique_ptr<CommandIO>(std::move(io));
    });

    // The memory kind alone ends at its end marker; the others hand it on as a token.
    const bool sameRules = text.find_first_of(std::string("\"\r\0", 3)) == std::string::npos &&
                           text.find("**EndOfStream**") == std::string::npos;
    if (sameRules) {
        for (const Reading* other : {&fromFile, &terminal, &compiled}) {
            if (other->tokens != memory.tokens || other->result != memory.result || other->written != memory.written)
                std::abort();
        }
    }
    return 0;
}
