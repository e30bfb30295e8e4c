#pragma once

// Project files through real files in a temporary folder: a manager's body written to text and read back.

#include "document/VellSceneManager.h"
#include "foundation/AFileIO.h"
#include "scene/SceneX.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

inline std::string projectTempPath(const char* name) {
    return std::string(testing::TempDir()) + "/" + std::to_string(getpid()) + "-" + name;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFileText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The manager's body as a file holds it.
inline std::string projectText(VellSceneManager& manager, const char* name = "written.ova") {
    const std::string path = projectTempPath(name);
    {
        AFileIO io(&manager, false);
        if (io.openOutput(path.c_str()) != 0) return {};
        manager.writeBody(&io);
        if (io.closeOutput() != 0) return {};
    }
    return fileText(path);
}

// A manager with a fresh scene of its own.
inline std::unique_ptr<VellSceneManager> newProjectManager() {
    auto manager = std::make_unique<VellSceneManager>();
    manager->adoptScene(std::make_unique<SceneX>("Untitled"));
    return manager;
}

// Reads the text into the manager; the reader's result, with the stream's recovery notes counted.
inline int readProjectText(VellSceneManager& manager, const std::string& text, int* notes = nullptr,
                           const char* name = "read.ova") {
    const std::string path = projectTempPath(name);
    writeFileText(path, text);
    AFileIO io(&manager, false);
    if (io.openInput(path.c_str()) != 0) return -2;
    const int result = manager.readProject(&io);
    if (notes != nullptr) *notes = io.recoveryCount();
    return result;
}
