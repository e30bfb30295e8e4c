#pragma once

// Swatch libraries over a data folder of the test's own: a scene manager with a set-up scene, the four
// libraries, and the answers the user gives to their questions.

#include "ProjectTestSupport.h"

#include "document/BuiltInResources.h"
#include "document/SwatchLibraries.h"
#include "document/VellSceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// $XDG_DATA_HOME in a fresh folder for the test's life.
class DataHomeFolder {
public:
    explicit DataHomeFolder(const char* name) : root_(projectTempPath(name)) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        const char* saved = std::getenv("XDG_DATA_HOME");
        hadSaved_ = saved != nullptr;
        if (hadSaved_) saved_ = saved;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
    }
    ~DataHomeFolder() {
        if (hadSaved_)
            setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root_);
    }
    const std::string& root() const { return root_; }
    // The kind's folder under the data home.
    std::string kindFolder(const char* folder) const {
        return root_ + "/Orvalis/Kinemora 5/Orvalis Swatches/" + folder;
    }

private:
    std::string root_;
    std::string saved_;
    bool hadSaved_ = false;
};

// A scene manager with a set-up current scene and the libraries hooked to it; questions are answered from a
// script (the last button when it runs out) and messages recorded.
struct SwatchDesk {
    std::unique_ptr<VellSceneManager> manager = newProjectManager();
    std::unique_ptr<SwatchLibraries> libraries;
    std::vector<int> answers;
    std::vector<std::string> asked;
    std::vector<std::string> told;

    SwatchDesk() {
        createBuiltInResources();
        manager->ensureSceneSetup();
        libraries = std::make_unique<SwatchLibraries>(*manager);
        manager->setSwatchLibraries(libraries.get());
        libraries->setQuestion([this](const char* message, const char*, const char*, const char* third) {
            asked.push_back(message);
            if (answers.empty()) return third != nullptr ? 3 : 2;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        libraries->setMessage([this](const char* message) { told.push_back(message); });
    }
    ~SwatchDesk() {
        // The records live in the document's scenes: they go first.
        libraries.reset();
    }
    SceneX* scene() { return manager->currentScene(); }
};
