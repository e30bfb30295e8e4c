#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimTransition.h"
#include "foundation/NameTable.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

// A held pose of the tests: at any frame every element stands where its cache's start says. Transitions reach
// their neighbours only through the segment base, so this is all they need of a pose.
class HeldPose : public AnimTrackSegment {
public:
    HeldPose(SceneX* scene, int start, int duration) : AnimTrackSegment(scene, nullptr) { setFrames(start, duration); }
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override {
        static NameTable table(17);
        return &table;
    }
    bool isTransition() const override { return false; }
    void prepareAtTime(double, bool, bool) override {
        for (AnimElementCache* cache : elementCaches())
            if (cache->object()) cache->nodeTransform() = cache->startTransform();
    }
};

inline Transform placement(const Vector3& translate, const Vector3& rotate = {}, const Vector3& scale = {1, 1, 1},
                           const Vector3& pivot = {}) {
    Transform t("trs", "xyz");
    t.setTranslate(translate);
    t.setRotate(rotate);
    t.setScale(scale);
    t.setPivot(pivot);
    return t;
}

// A scene of null objects E0, E1, ... under a null "Title", as the glyphs of a text stand under their text, and a
// track of segments that the fixture owns, laid end to end.
struct TransitionScene {
    SceneX scene;
    ObjectP* title = ObjectP::createNullObject(&scene, "Title", 0);
    std::vector<ObjectP*> objects;
    std::vector<std::unique_ptr<AnimTrackSegment>> owned;
    DynArray<AnimTrackSegment*> segments;
    int nextFrame = 0;

    explicit TransitionScene(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "E%d", i);
            objects.push_back(ObjectP::createNullObject(&scene, name, 0));
            objects.back()->setParentByName("Title");
        }
    }
    HeldPose* addPose(const std::vector<Transform>& placements, int duration = 10) {
        auto* pose = new HeldPose(&scene, nextFrame, duration);
        for (size_t i = 0; i < objects.size(); ++i) {
            AnimElementCache* cache = pose->addElementCache();
            cache->setObject(objects[i]);
            cache->setParent(title);
            cache->setStartTransform(placements[i]);
        }
        return adopt(pose);
    }
    AnimTransition* addTransition(int duration) {
        auto* transition = new AnimTransition(&scene, nullptr);
        transition->setFrames(nextFrame, duration);
        for (ObjectP* object : objects) {
            AnimElementCache* cache = transition->addElementCache();
            cache->setObject(object);
            cache->setParent(title);
        }
        transition->setTickClock([]() -> uint32_t { return 777u; });
        return adopt(transition);
    }
    template <class Segment>
    Segment* adopt(Segment* segment) {
        owned.emplace_back(segment);
        segments.append(segment);
        nextFrame += segment->duration();
        return segment;
    }
};
