#pragma once

#include "foundation/AFileIO.h"
#include "foundation/NameTable.h"
#include "scene/ObjectP.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A primitive object that counts how often the selection tells it about itself.
class TestObject : public ObjectP {
public:
    TestObject(SceneX* scene, const char* name) : ObjectP(scene, name) {}

    void onSelected(bool) override { ++selectedCalls; }
    void onDeselected(bool) override { ++deselectedCalls; }

    int selectedCalls = 0;
    int deselectedCalls = 0;
};

// A temporary file that is removed with the object.
class TempFile {
public:
    TempFile() {
        char pattern[] = "/tmp/kinemora-scene-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path_ = pattern;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }

    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    void write(const std::string& text) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::string path_;
};

// The scene's full text, as a project file holds it (the body without "begin" and "end" lines).
inline std::string sceneText(SceneX* scene) {
    TempFile file;
    {
        AFileIO io(scene, false);
        if (io.openOutput(file.path()) != 0) return "<cannot write>";
        scene->writeBody(&io);
        io.closeOutput();
    }
    return file.contents();
}

// What a document writer does: mark the members in use, then write.
inline std::string writeInUse(SceneX* scene) {
    scene->markInUse(1);
    return sceneText(scene);
}

// The partial writer's text.
inline std::string exportedText(SceneX* scene) {
    TempFile file;
    {
        AFileIO io(scene, false);
        if (io.openOutput(file.path()) != 0) return "<cannot write>";
        scene->writeExportedMembers(&io);
        io.closeOutput();
    }
    return file.contents();
}

// Reads scene text into a new scene; null with the reader's message on failure.
inline SceneX* readScene(const std::string& text, std::string* message = nullptr) {
    TempFile file;
    file.write(text);
    char buffer[300];
    SceneX* scene = SceneTextReader::readFile(file.path(), buffer, sizeof buffer);
    if (message) *message = buffer;
    return scene;
}
