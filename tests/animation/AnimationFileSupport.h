#pragma once

#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "tests/scene/SceneTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fixture's text from tests/data/animation.
inline std::string animationFixture(const char* name) {
    std::ifstream in(std::string(KINEMORA_TEST_DATA "/animation/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream's two modes: scene files, and animation presets, which name objects by list index and make
// placeholders for names no member bears.
enum class StreamMode { Scene, Preset };

// What a stream in that mode over a temporary file writes when `write` runs on it.
template <class Write>
std::string writtenText(CommandEnabler* root, StreamMode mode, Write write) {
    TempFile file;
    {
        AFileIO io(root, mode == StreamMode::Preset);
        if (io.openOutput(file.path()) != 0) return "<cannot write>";
        write(&io);
        io.closeOutput();
    }
    return file.contents();
}

// The object's keyword lines as a stream in that mode writes them (one level deep, as inside its block).
inline std::string bodyText(CommandEnabler* object, StreamMode mode = StreamMode::Scene) {
    return writtenText(object, mode, [object](CommandIO* io) { object->writeBody(io); });
}

// The scene's whole text in that mode, as a document writes it (members in use).
inline std::string sceneTextIn(SceneX* scene, StreamMode mode) {
    scene->markInUse(1);
    return writtenText(scene, mode, [scene](CommandIO* io) { scene->writeBody(io); });
}

// What a read answered and which values it noted and passed over.
struct ReadOutcome {
    int status = 0;
    std::vector<std::string> notes;
};

// Runs `read` on a stream in that mode over the text.
template <class Read>
ReadOutcome readText(CommandEnabler* root, const std::string& text, StreamMode mode, Read read) {
    TempFile file;
    file.write(text);
    AFileIO io(root, mode == StreamMode::Preset);
    ReadOutcome outcome;
    if (io.openInput(file.path()) != 0) {
        outcome.status = -99;
        return outcome;
    }
    outcome.status = read(&io);
    outcome.notes = io.recoveryNotes();
    return outcome;
}

// Reads keyword lines into the object up to its "end" line (the text holds it).
inline ReadOutcome readBody(CommandEnabler* object, const std::string& text, StreamMode mode = StreamMode::Scene) {
    return readText(object, text, mode, [object](CommandIO* io) { return io->readObject(object); });
}

// Reads a whole scene text into the scene.
inline ReadOutcome readSceneText(SceneX* scene, const std::string& text, StreamMode mode = StreamMode::Scene) {
    return readText(scene, text, mode, [scene](CommandIO* io) { return SceneTextReader::read(scene, io); });
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
