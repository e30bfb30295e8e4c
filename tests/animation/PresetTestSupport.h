#pragma once

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "tests/platform/sys/TempHome.h"

#include <stdlib.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The user's documents in a fresh home of the test's own: presets go to
// <home>/Documents/Orvalis/Kinemora 5/Animator Presets. HOME and the XDG variables come back at the end.
class PresetHome {
public:
    PresetHome() = default;
    PresetHome(const PresetHome&) = delete;
    PresetHome& operator=(const PresetHome&) = delete;

    const std::string& path() const { return home_.path(); }
    std::string root() const { return path() + "/Documents/Orvalis/Kinemora 5/Animator Presets"; }
    std::string preset(const std::string& category, const std::string& name) const {
        return root() + "/" + category + "/" + name;
    }

    static std::string read(const std::string& path) { return TempHome::readFile(path); }
    static void write(const std::string& path, const std::string& text) { TempHome::writeFile(path, text); }
    // Every path below the home with its kind and content, for comparing a tree before and after.
    std::string listing() const {
        std::string out;
        std::vector<std::string> lines;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(path(), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::string line = it->path().string();
            if (it->is_symlink())
                line += " -> link";
            else if (it->is_regular_file())
                line += " = " + read(it->path().string());
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }

private:
    // The environment the test found, put back once the home is gone.
    struct SavedVariable {
        explicit SavedVariable(const char* name) : name(name) {
            const char* value = std::getenv(name);
            present = value != nullptr;
            if (present) this->value = value;
        }
        ~SavedVariable() {
            if (present)
                setenv(name, value.c_str(), 1);
            else
                unsetenv(name);
        }
        const char* name;
        bool present = false;
        std::string value;
    };
    SavedVariable home{"HOME"}, config{"XDG_CONFIG_HOME"}, data{"XDG_DATA_HOME"};
    TempHome home_;
};

// Answers every dialog that comes up and records what it said: an alert's buttons by number (1 Enter, 2 Escape,
// 3 a click on the third), message boxes with Enter. Alerts take the queued answers in turn, Enter when none is
// left.
class DialogAnswers {
public:
    explicit DialogAnswers(std::deque<int> answers = {}) : answers_(std::move(answers)) {
        kinemora::win::setDialogResponder([this](HWND dialog) { answer(dialog); });
    }
    ~DialogAnswers() { kinemora::win::setDialogResponder(nullptr); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    void queue(int button) { answers_.push_back(button); }
    const std::vector<std::string>& shown() const { return shown_; }
    // Whether a dialog said exactly this.
    bool said(const std::string& text) const {
        for (const std::string& s : shown_)
            if (s == text) return true;
        return false;
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& s : shown_) n += s == text;
        return n;
    }
    void clear() { shown_.clear(); }

private:
    static constexpr int kAlertText = 11;
    static constexpr int kMessageBoxText = -1;
    static constexpr int kThirdButton = 10;

    static std::string textOf(HWND dialog, int id) {
        char buffer[2048] = {};
        GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
        return buffer;
    }
    void answer(HWND dialog) {
        const bool alert = GetDlgItem(dialog, kAlertText) != nullptr;
        shown_.push_back(textOf(dialog, alert ? kAlertText : kMessageBoxText));
        int button = 1;
        if (alert && !answers_.empty()) {
            button = answers_.front();
            answers_.pop_front();
        }
        if (button == 3) {
            HWND third = GetDlgItem(dialog, kThirdButton);
            RECT r;
            GetClientRect(third, &r);
            kinemora::win::injectClick(third, r.right / 2, r.bottom / 2);
            return;
        }
        kinemora::win::injectKeyStroke(button == 2 ? VK_ESCAPE : VK_RETURN);
    }

    std::deque<int> answers_;
    std::vector<std::string> shown_;
};

// A scene with a camera, a timing block reaching frame 1000 and a manager on it.
struct PresetScene {
    SceneX scene{"presets"};
    VellTrackManager manager;
    PresetScene() {
        new CameraX(&scene, "Cam");
        manager.attachScene(&scene);
        manager.setFrameEnd(1000);
    }
    ObjectP* object(const char* name) { return ObjectP::createNullObject(&scene, name, 0); }
    // An object track of the object (its node) with poses and transitions over the spans, alternating from a pose.
    AnimTrack* track(const char* name, ObjectP* node, const std::vector<std::pair<int, int>>& spans) {
        auto* track = new AnimTrack(&scene, name, AnimTrack::kObjectTrack);
        track->setTrackNode(node);
        DynArray<SceneMember*> objects;
        objects.append(node);
        track->setAssociatedObjects(objects);
        for (std::size_t i = 0; i < spans.size(); ++i)
            track->insertSegment(objects, {}, i % 2 == 0 ? AnimTrack::kPoseSegment : AnimTrack::kTransitionSegment,
                                 spans[i].first, spans[i].second);
        return track;
    }
    // Only this track is selected, with the segments of these indexes.
    void select(AnimTrack* chosen, const std::vector<int>& segments = {}) {
        for (int t = 0; t < scene.trackCount(); ++t) {
            auto* track = static_cast<AnimTrack*>(scene.trackAt(t));
            track->setSelected(track == chosen);
            for (AnimTrackSegment* segment : track->segments()) segment->setSelected(false);
        }
        if (chosen == nullptr) return;
        for (int i : segments) chosen->segment(i)->setSelected(true);
    }
};

inline std::vector<std::pair<int, int>> spansOf(const AnimTrack& track) {
    std::vector<std::pair<int, int>> out;
    for (const AnimTrackSegment* segment : track.segments())
        out.push_back({segment->frameStart(), segment->frameEnd()});
    return out;
}
