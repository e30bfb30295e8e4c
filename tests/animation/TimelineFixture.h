#pragma once

#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/TrackShape.h"
#include "animation/VellTrackManager.h"
#include "panels/VellMultiTrackControl.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Answers every alert as it comes up (Return for the first button, Escape for No) and records what each said.
struct AlertScript {
    std::vector<std::string> shown;
    bool answerNo = false;

    AlertScript() {
        kinemora::win::setDialogResponder([this](HWND dialog) {
            char text[2048] = {};
            // The alert's message is its control 11; a plain message box's is its one static text.
            GetDlgItemTextA(dialog, 11, text, sizeof text);
            if (text[0] == '\0') GetDlgItemTextA(dialog, -1, text, sizeof text);
            shown.push_back(text);
            kinemora::win::injectKeyStroke(answerNo ? VK_ESCAPE : VK_RETURN);
        });
    }
    ~AlertScript() { kinemora::win::setDialogResponder(nullptr); }
};

// A segment as a table lays it out: a pose or a transition over first .. last.
struct Span {
    char kind; // 'P' or 'T'
    int first;
    int last;
};

// A scene with a camera, its track manager and, once built, the timeline's rows.
struct TimelineScene {
    SceneX scene;
    VellTrackManager manager;
    std::unique_ptr<VellMultiTrackControl> rows;

    TimelineScene() {
        manager.attachScene(&scene);
        new CameraX(&scene, "dflt_cam");
    }
    void buildTimeline(int visibleFirst = 0, int visibleLast = 300) {
        rows = std::make_unique<VellMultiTrackControl>(manager);
        rows->setVisibleFrames(visibleFirst, visibleLast);
    }
    ObjectP* object(const char* name) { return ObjectP::createNullObject(&scene, name, 0); }
    DynArray<SceneMember*> list(std::initializer_list<SceneMember*> members) {
        DynArray<SceneMember*> out;
        for (SceneMember* member : members) out.append(member);
        return out;
    }
    // An object track of the objects with no segments, made as the user's "new track" makes it.
    AnimTrack* objectTrack(const char* name, std::initializer_list<SceneMember*> members) {
        VellTrackManager::NewTrack options;
        return manager.addTrack(name, list(members), AnimTrack::kObjectTrack, options);
    }
    // The track's segments laid out by the table: poses first, then the transitions between them.
    AnimTrack* laidOut(const char* name, const std::vector<Span>& spans) {
        AnimTrack* track = objectTrack(name, {object((std::string(name) + " object").c_str())});
        const int row = indexOf(track);
        for (int pass = 0; pass < 2; ++pass)
            for (const Span& span : spans) {
                if ((span.kind == 'T') != (pass == 1)) continue;
                EXPECT_EQ(
                    manager.insertSegment(row, span.kind == 'T', span.first, span.last, nullptr, false, false, nullptr),
                    0)
                    << name << " " << span.kind << span.first;
            }
        return track;
    }
    int indexOf(AnimTrack* track) {
        for (int i = 0; i < manager.trackCount(); ++i)
            if (manager.track(i) == track) return i;
        return -1;
    }
    // The track's segments as a table would write them.
    static std::string layout(AnimTrack* track) {
        std::string out;
        for (AnimTrackSegment* segment : track->segments()) {
            if (!out.empty()) out += ' ';
            out += (segment->isTransition() ? "T" : "P") + std::to_string(segment->frameStart()) + "-" +
                   std::to_string(segment->frameEnd());
        }
        return out;
    }
    static void select(AnimTrack* track, std::initializer_list<int> indexes) {
        for (int index : indexes) track->segment(index)->setSelected(true);
    }
};
