#include "animation/AnimTrackSegment.h"

#include "animation/AnimElementCache.h"
#include "animation/AnimTrack.h"
#include "scene/SceneMember.h"

#include <memory>

AnimTrackSegment::AnimTrackSegment(SceneX* scene, AnimTrack* track)
    : scene_(scene), trackType_(track ? track->trackType() : 0) {}

AnimTrackSegment::~AnimTrackSegment() {
    for (int i = elementCaches_.count() - 1; i >= 0; --i) delete elementCaches_[i];
}

const char* AnimTrackSegment::className() const {
    return "AnimTrackSegment";
}

int AnimTrackSegment::evaluateObjects(double, DynArray<SceneMember*>*, DynArray<Transform>*, bool) {
    return 0;
}

AnimElementCache* AnimTrackSegment::addElementCache() {
    auto cache = std::make_unique<AnimElementCache>(scene_, versionMajor_, versionMinor_);
    elementCaches_.append(cache.get());
    return cache.release();
}

void AnimTrackSegment::markUsedMembers() {
    for (AnimElementCache* cache : elementCaches_)
        if (SceneMember* object = cache->object()) object->markUsed();
}
