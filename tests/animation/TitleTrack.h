// The title of the animation's end-to-end tests: the typed word of tests/render/TitleScene.h, its text null under
// a null of its own, animated by character on one track: a pose behind the camera over frames 0..19, a transition over 20..59 that
// flies the letters in left to right (overlap 60, clumps 2, start and end ease 50, bow 40), and the title's own
// layout (where its text block placed the letters) held over 60..89. Where the block places each letter and its
// pivot, the waiting places and the expected world matrices come from tests/data/animation/title_track.txt
// (tools/make_title_track_reference.py).
#pragma once

#include "animation/AnimSequenceParams.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "scene/ObjectP.h"
#include "tests/render/TitleScene.h"

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace titletrack {

struct Reference {
    std::vector<double> pens;                   // where the block places each letter's outline
    std::vector<std::array<double, 3>> pivots;  // the centre of each letter's box
    std::vector<std::array<double, 6>> waiting; // translate and rotate of the first pose
    std::vector<std::array<double, 16>> world;  // frame-major, then letter
};

inline bool readReference(Reference& out) {
    std::ifstream in(KINEMORA_TEST_DATA "/animation/title_track.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        int a = 0, b = 0;
        words >> kind >> a;
        if (kind == "pen") {
            double x = 0;
            words >> x;
            out.pens.push_back(x);
        } else if (kind == "pivot") {
            std::array<double, 3> v{};
            for (double& x : v) words >> x;
            out.pivots.push_back(v);
        } else if (kind == "pose1") {
            std::array<double, 6> v{};
            for (double& x : v) words >> x;
            out.waiting.push_back(v);
        } else if (kind == "world") {
            words >> b;
            std::array<double, 16> m{};
            for (double& x : m) words >> x;
            out.world.push_back(m);
        }
    }
    return !out.pens.empty() && out.waiting.size() == out.pens.size() && out.pivots.size() == out.pens.size();
}

struct TitleTrack {
    std::unique_ptr<titletest::TitleScene> title;
    VellTrackManager manager;
    std::vector<Object*> glyphs;
    std::vector<Vector3> finalTranslate; // the translate each letter's own layout holds
    AnimTrack* track = nullptr;
    AnimTransition* transition = nullptr;
    Reference reference;
};

inline void place(Object* glyph, const Vector3& translate, const Vector3& rotate) {
    glyph->transform().setTranslate(translate);
    glyph->transform().setRotate(rotate);
    glyph->pushSettings();
}

// Null when the font is not installed.
inline std::unique_ptr<TitleTrack> buildTitleTrack() {
    auto out = std::make_unique<TitleTrack>();
    out->title = titletest::buildTitleScene();
    if (!out->title || !readReference(out->reference)) return nullptr;
    SceneX& scene = out->title->scene;
    // The track's node holds the text null, which holds the letters.
    Object* textNull = scene.findObject(out->title->block->officialName());
    if (textNull == nullptr) return nullptr;
    ObjectP* node = ObjectP::createNullObject(&scene, "Kinemora Title", 0);
    textNull->setParentByName(node->name());
    DynArray<SceneMember*> elements;
    for (ObjectX* glyph : out->title->characters) {
        out->glyphs.push_back(glyph);
        out->finalTranslate.push_back(glyph->transform().translate());
        elements.append(glyph);
    }
    VellTrackManager& manager = out->manager;
    manager.attachScene(&scene);
    manager.setFrameStart(0);
    manager.setFrameEnd(89);

    out->track = new AnimTrack(&scene, "Kinemora Title_AnimTrack", AnimTrack::kObjectTrack);
    out->track->setTrackNode(node);
    out->track->setAssociatedObjects(elements);
    for (size_t i = 0; i < out->glyphs.size(); ++i) {
        const std::array<double, 6>& w = out->reference.waiting[i];
        place(out->glyphs[i], {w[0], w[1], w[2]}, {w[3], w[4], w[5]});
    }
    out->track->insertSegment(elements, {}, AnimTrack::kPoseSegment, 0, 19);
    for (size_t i = 0; i < out->glyphs.size(); ++i) place(out->glyphs[i], out->finalTranslate[i], {});
    out->track->insertSegment(elements, {}, AnimTrack::kPoseSegment, 60, 89);
    const int at = out->track->insertSegment(elements, {}, AnimTrack::kTransitionSegment, 20, 59);
    out->transition = static_cast<AnimTransition*>(out->track->segment(at));
    out->transition->setTickClock([]() -> uint32_t { return 4242u; });
    AnimSequenceParams& sequence = out->transition->sequence;
    sequence.launchType = AnimSequenceParams::LeftRight;
    sequence.overlap = 60.0;
    sequence.clumps = 2.0;
    sequence.startEase = 50.0;
    sequence.endEase = 50.0;
    out->transition->path.bowAmount = 40.0;
    out->transition->setModified(true);
    out->track->updateSegments(-1);
    manager.setCurrentTime(0.0, true);
    return out;
}

} // namespace titletrack
