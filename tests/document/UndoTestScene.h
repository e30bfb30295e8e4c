#pragma once

// A small title scene for the undo, view and clipboard tests: one text block with its ten glyph objects (each
// with its character outline), two primitive boxes each with an object track, a group-less parent and child,
// and a camera. The state of a scene as the tests compare it is the project text plus the selected names.

#include "ProjectTestSupport.h"

#include "scene/SceneMember.h"

#include <sstream>
#include <string>

inline std::string titleSceneText(int glyphs = 10) {
    std::string text = "Version \"Kinemora (Linux 64-Bit) v5.0.0\"\nbegin SceneX\nname \"Title\"\n"
                       "begin CameraX\n name \"Cam\"\n translate 0 0 500\nend CameraX\n"
                       "begin ObjectXStyle\n name \"Bevel\"\n depth 20\nend ObjectXStyle\n"
                       "begin TextBlock\n name \"Text 1\"\nend TextBlock\n";
    for (int i = 0; i < glyphs; ++i) {
        const std::string n = std::to_string(i);
        text += "begin ObjectX\n name \"Text 1 g" + n + "\"\n face \"Text 1 c" + n +
                "\"\n style \"Bevel\"\n translate " + n + "0 0 0\nend ObjectX\n";
        text +=
            "begin ProfileT\n name \"Text 1 c" + n + "\"\n textBlock \"Text 1\"\n charIndex " + n + "\nend ProfileT\n";
    }
    for (const char* box : {"BoxA", "BoxB"}) {
        const std::string b = box;
        text += "begin ObjectP\n name \"" + b + "\"\n translate 5 6 7\nend ObjectP\n";
        text += "begin AnimTrack\n name \"" + b + "_AnimTrack\"\n trackType \"object\"\n trackNode \"" + b +
                "\"\nend AnimTrack\n";
    }
    text += "begin ObjectP\n name \"Parent\"\n translate 100 0 0\nend ObjectP\n"
            "begin ObjectP\n name \"Child\"\n parent \"Parent\"\n translate 0 10 0\nend ObjectP\n";
    return text + "end SceneX\n";
}

inline std::unique_ptr<VellSceneManager> titleSceneManager(int glyphs = 10) {
    auto manager = newProjectManager();
    EXPECT_EQ(readProjectText(*manager, titleSceneText(glyphs)), 0);
    return manager;
}

inline std::string selectedNames(SceneX* scene) {
    std::string names;
    for (int i = 0; i < scene->selectionCount(); ++i) names += std::string(scene->selectionAt(i)->name()) + ";";
    return names;
}

inline std::string sceneState(VellSceneManager& manager) {
    return projectText(manager, "state.ova") + "\nselected: " + selectedNames(manager.currentScene());
}

// Empty when the texts are equal; else the first differing lines of each, with their line number.
inline std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string la, le;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreE = static_cast<bool>(std::getline(e, le));
        if (!moreA && !moreE) return {};
        if (!moreA || !moreE || la != le)
            return "line " + std::to_string(line) + ": got \"" + (moreA ? la : "<end>") + "\", expected \"" +
                   (moreE ? le : "<end>") + "\"";
    }
}
