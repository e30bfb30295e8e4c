// Tracks of their own with segments laid out over frames, for the tests that walk the timeline's selection.
#pragma once

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "animation/VellTrackManager.h"
#include "scene/ObjectP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tracksegments {

struct Span {
    char kind; // 'P' a pose, 'T' a transition
    int first, last;
};

// A sphere on a new track of the name, with the spans laid out on it: the poses first, then the transitions between
// them, as the timeline's own commands would place them.
inline AnimTrack* laidOut(VellTrackManager& tracks, SceneX* scene, const char* name, const std::vector<Span>& spans) {
    DynArray<SceneMember*> members;
    members.append(ObjectP::createSphereObject(scene, (std::string(name) + " ball").c_str(), 10));
    AnimTrack* track = tracks.addTrack(name, members, AnimTrack::kObjectTrack, VellTrackManager::NewTrack{});
    int row = 0;
    while (row < tracks.trackCount() && tracks.track(row) != track) ++row;
    for (int pass = 0; pass < 2; ++pass)
        for (const Span& span : spans) {
            if ((span.kind == 'T') != (pass == 1)) continue;
            EXPECT_EQ(
                tracks.insertSegment(row, span.kind == 'T', span.first, span.last, nullptr, false, false, nullptr), 0)
                << name << " " << span.kind << span.first;
        }
    return track;
}

// The indices of the track's selected segments, as "1,2"; the current one marked with '*'.
inline std::string selectedOf(AnimTrack* track) {
    std::string out;
    for (int i = 0; i < track->segmentCount(); ++i) {
        if (!track->segment(i)->isSelected()) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(i) + (track->segment(i)->isActive() ? "*" : "");
    }
    return out;
}

} // namespace tracksegments
