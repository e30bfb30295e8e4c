#pragma once

// Helpers of the shading tests: an object's block as the text a scene file holds, and reading a block back.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "tests/support/ScratchPath.h"

namespace shadingtest {

// A temporary file path, removed at the end of the scope.
class ScratchFile : public ScratchPath {
public:
    ScratchFile() : ScratchPath("kinemora-shading", "") {}
    const char* path() const { return c_str(); }
};

} // namespace shadingtest

// The object's whole block ("begin <class>", the body, "end <class>") as a scene file holds it.
inline std::string blockText(CommandEnabler& object, int index = -1) {
    shadingtest::ScratchFile file;
    {
        AFileIO io(nullptr, false);
        if (io.openOutput(file.path()) != 0) return "";
        if (index < 0)
            object.writeBlock(&io);
        else
            object.writeBlockWithIndex(&io, index);
    }
    std::ifstream in(file.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a block's text (its first "begin" line skipped) into the object; the reader's result.
inline int readBlock(CommandEnabler& object, const std::string& text) {
    shadingtest::ScratchFile file;
    {
        std::ofstream out(file.path(), std::ios::binary);
        out << text.substr(text.find('\n') + 1);
    }
    AFileIO io(nullptr, false);
    if (io.openInput(file.path()) != 0) return -2;
    return io.readObject(&object);
}
