#include "animation/AnimElementCache.h"

#include "foundation/NameTable.h"
#include "scene/Root.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

AnimElementCache::AnimElementCache(SceneX* scene, int versionMajor, int versionMinor)
    : scene_(scene), versionMajor_(versionMajor), versionMinor_(versionMinor) {}

AnimElementCache::AnimElementCache(const AnimElementCache& other)
    : CommandEnabler(other), scene_(other.scene_), isInherited_(other.isInherited_), isAnimated_(other.isAnimated_),
      versionMajor_(other.versionMajor_), versionMinor_(other.versionMinor_),
      parentIsTextNull_(other.parentIsTextNull_), parent_(other.parent_), group_(other.group_), object_(other.object_),
      camera_(other.camera_), start_(other.start_), samples_(other.samples_), cameraCache_(other.cameraCache_),
      tweakCameraCacheUsed_(other.tweakCameraCacheUsed_), tweakCameraCache_(other.tweakCameraCache_),
      groupType_(other.groupType_), animateBy_(other.animateBy_), tweak_(other.tweak_),
      reverseArch_(other.reverseArch_), pathPoints_(other.pathPoints_) {}

AnimElementCache::~AnimElementCache() = default;

int AnimElementCache::writeBody(CommandIO*) {
    return 0;
}

NameTable* AnimElementCache::keywordTable() {
    static KeywordTable keywords([](NameTable& table) { registerKeywordIn(table, "end", &CommandEnabler::handleEnd); });
    return keywords.table();
}

const char* AnimElementCache::className() const {
    return "AnimElementCache";
}

namespace {

SceneMember* memberOf(const NameRef& reference) {
    return static_cast<SceneMember*>(reference.target());
}

} // namespace

SceneMember* AnimElementCache::object() const {
    return memberOf(object_);
}
SceneMember* AnimElementCache::group() const {
    return memberOf(group_);
}
SceneMember* AnimElementCache::camera() const {
    return memberOf(camera_);
}
SceneMember* AnimElementCache::parent() const {
    return memberOf(parent_);
}

NameRef AnimElementCache::referTo(SceneMember* member) const {
    if (!member) return NameRef();
    return NameRef(&member->scene()->nameTable(), member->name(), member);
}

void AnimElementCache::setObject(SceneMember* member) {
    object_ = referTo(member);
}
void AnimElementCache::setGroup(SceneMember* member) {
    group_ = referTo(member);
}
void AnimElementCache::setCamera(SceneMember* member) {
    camera_ = referTo(member);
}

void AnimElementCache::setParent(SceneMember* member) {
    parentIsTextNull_ = false;
    if (member && member == object()) {
        parent_ = referTo(scene_->root());
        return;
    }
    parent_ = referTo(member);
}

void AnimElementCache::setStartTransform(const Transform& transform) {
    start_ = transform;
    samples_.freeStorage();
}

const Transform* AnimElementCache::sampleAt(int index) const {
    if (index < 0 || index >= samples_.count()) return nullptr;
    return &samples_[index];
}
