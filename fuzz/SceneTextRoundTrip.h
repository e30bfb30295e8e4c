#pragma once

// The check every scene-text fuzz target ends with: a scene that was read writes a text that reads back, and
// writing that second scene gives the same text again. Files live in memory.

#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Writes the scene as a document does (members in use) into `file`, truncated first, and answers the text.
inline std::string writeSceneText(SceneX* scene, MemoryFile& file) {
    scene->markInUse(1);
    AFile out(file.path());
    if (out.openWrite() != 0) std::abort();
    {
        AFileIO io(scene, false);
        io.setOutput(&out);
        scene->writeBody(&io);
        if (io.closeOutput() != 0) std::abort();
    }
    if (out.close() != 0) std::abort();
    return file.text();
}

// Writes the scene (which is then deleted), reads it back, writes and reads again and compares the last two
// texts; aborts on any difference. Answers the last scene read, for callers that go on using it.
inline std::unique_ptr<SceneX> checkSceneTextRoundTrip(std::unique_ptr<SceneX> scene) {
    static MemoryFile first("scene-first");
    static MemoryFile second("scene-second");
    char message[300];
    std::string text1 = writeSceneText(scene.get(), first);
    scene.reset();

    std::unique_ptr<SceneX> again(SceneTextReader::readFile(first.path(), message, sizeof message));
    if (!again) {
        std::fprintf(stderr, "written scene does not read back: %s\n%s\n", message, text1.c_str());
        std::abort();
    }
    std::string text2 = writeSceneText(again.get(), second);
    std::unique_ptr<SceneX> third(SceneTextReader::readFile(second.path(), message, sizeof message));
    if (!third) std::abort();
    std::string text3 = writeSceneText(third.get(), first);
    if (text2 != text3) {
        std::fprintf(stderr, "unstable scene text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
        std::abort();
    }
    return third;
}
