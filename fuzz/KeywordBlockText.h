#pragma once

// Keyword records to and from text in movable memory blocks, as the fuzz targets of the settings records read
// their input and write what they read.

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/CommandEnabler.h"
#include "foundation/MemCmdIO.h"
#include "platform/sys/GlobalMemory.h"

// The bytes in a new movable block, zero-filled beyond them; the caller frees it.
inline HGLOBAL memoryBlockOf(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1);
    if (size > 0) std::memcpy(GlobalLock(block), bytes, size), GlobalUnlock(block);
    return block;
}

// Reads the record's body lines from the bytes, up to its "end" line or the end of the input.
inline void readKeywordRecord(CommandEnabler& record, const void* bytes, size_t size) {
    HGLOBAL input = memoryBlockOf(bytes, size);
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        io.readObject(&record);
    }
    GlobalFree(input);
}

// What the writer puts through a stream into a new block, as text.
inline std::string writtenText(const std::function<void(MemCmdIO&)>& write) {
    HGLOBAL output = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    {
        MemCmdIO io(nullptr);
        io.setOutput(output, 0);
        write(io);
        io.finishOutput();
    }
    const char* bytes = static_cast<const char*>(GlobalLock(output));
    std::string text(bytes, ::strnlen(bytes, GlobalSize(output)));
    GlobalUnlock(output);
    GlobalFree(output);
    return text;
}

// The record's body and its "end" line, as readKeywordRecord reads it back.
inline std::string recordBodyText(CommandEnabler& record) {
    return writtenText([&](MemCmdIO& io) {
        record.writeBody(&io);
        io.writeFormattedLine("end %s\n", record.className());
    });
}
