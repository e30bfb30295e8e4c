// What a pose does when its track drives it: every element placed at a frame, the scene's placements recorded as
// starts or tweaks, and the re-arrangement after a change (back to the starts, shuffle, distribution, samples).
#include "animation/AnimPose.h"

#include <cmath>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "animation/AnimElementCache.h"
#include "animation/AnimGlobals.h"
#include "animation/AnimGroup.h"
#include "animation/PathActionInputs.h"
#include "foundation/SeededRandom.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"

namespace {

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

Camera* asCamera(SceneMember* member) {
    return dynamic_cast<Camera*>(member);
}

bool isTitleMotion(int type) {
    return type == AnimPathAction::PoseTitleRollUp || type == AnimPathAction::PoseTitleRollDown ||
           type == AnimPathAction::PoseTitleCrawlRight || type == AnimPathAction::PoseTitleCrawlLeft;
}

double framesPerSecondOf(SceneX* scene) {
    auto* timing = static_cast<AnimGlobals*>(scene->timing());
    return timing ? timing->framesPerSecond() : AnimGlobals::kDefaultFramesPerSecond;
}

// The action's share of the pose: 0 up to its start, 1 from its end on, linear between.
double actionProgress(const AnimPathAction& action, double e) {
    const double start = action.startTime / 100.0;
    const double end = action.endTime / 100.0;
    if (e <= start) return 0.0;
    if (e >= end) return 1.0;
    return (e - start) / (end - start);
}

// The action's delta laid onto the placement: by values (0), or by matrix about the placement's pivot (1).
void combineDelta(Transform& out, const Transform& delta, int byMatrix) {
    if (byMatrix == 0) {
        out.setTranslate(out.translate() + delta.translate());
        out.setRotate(out.rotate() + delta.rotate());
        return;
    }
    if (byMatrix != 1) return;
    const Vector3 pivot = out.pivot();
    const Vector3 translate = delta.translate() + out.translate();
    Matrix4 m;
    Matrix4::multiply(m, out.matrix(), delta.matrix());
    out = Transform::fromMatrix(m, Vector3(), "trs", "xyz");
    out.setPivot(pivot);
    out.setTranslate(translate);
}

// The first cache of each object in every segment of a track, each segment's table made when first asked, so
// that finding an element's counterparts costs one look-up per segment instead of a search.
class ObjectCounterparts {
public:
    explicit ObjectCounterparts(const DynArray<AnimTrackSegment*>& segments)
        : segments_(segments), tables_(static_cast<size_t>(segments.count())) {}

    const AnimElementCache* in(int segment, const SceneMember* object) {
        auto& table = tables_[static_cast<size_t>(segment)];
        if (!table) {
            table = std::make_unique<Table>();
            const DynArray<AnimElementCache*>& caches = segments_[segment]->elementCaches();
            table->reserve(static_cast<size_t>(caches.count()));
            for (const AnimElementCache* cache : caches)
                if (const SceneMember* own = cache->object()) table->emplace(own, cache);
        }
        const auto found = table->find(object);
        return found == table->end() ? nullptr : found->second;
    }

private:
    using Table = std::unordered_map<const SceneMember*, const AnimElementCache*>;
    const DynArray<AnimTrackSegment*>& segments_;
    std::vector<std::unique_ptr<Table>> tables_;
};

// Whether the element moves in segment `index` of the list (AnimElementCache::isAnimatedAt), with the object
// counterparts looked up in tables; group and camera caches take the cache's own walk.
bool movesHere(const AnimElementCache& cache, ObjectCounterparts& counterparts,
               const DynArray<AnimTrackSegment*>& segments, int index) {
    const SceneMember* object = cache.object();
    if (cache.group() || cache.camera() || !object) return cache.isAnimatedAt(segments, index);
    const AnimElementCache* last = nullptr;
    for (int i = std::min(index, segments.count() - 1); i >= 0; --i) {
        const AnimElementCache* counterpart = counterparts.in(i, object);
        if (!counterpart) return true;
        last = counterpart;
        // The first segment that does not inherit decides.
        if (!counterpart->isInherited()) return counterpart->isAnimated();
    }
    return last ? last->isAnimated() : true;
}

} // namespace

double AnimPose::progressAt(double frame) const {
    if (duration() == 0) return 0.0;
    if (duration() == 1) return frame < frameStart() ? 0.0 : 1.0;
    const double e = (frame - frameStart()) / (duration() - 1.0);
    if (!(e < 1.0)) return 1.0;
    return e < 0.0 ? 0.0 : e;
}

void AnimPose::placeElement(Transform& out, double frame, AnimElementCache& cache, int index, bool useStart,
                            bool keepTweak, bool fade) {
    const Transform& base = cache.applyAndSample(0);
    if (Camera* camera = asCamera(cache.camera())) {
        camera->restoreState(cache.tweakCameraCacheUsed() ? cache.tweakCameraCache() : cache.cameraCache(), false);
        out = camera->transform();
        return;
    }
    const double e = progressAt(frame);
    SceneMember* group = cache.group();
    SceneMember* element = cache.object();
    if (fade) {
        const double opacity = vis_.poseOpacity(e);
        if (DAGNode* node = asNode(group)) {
            for (int i = 0; i < node->childCount(false); ++i)
                if (Object* child = asObject(node->childAt(i))) child->setOpacity(opacity);
        } else if (Object* object = asObject(element)) {
            object->setOpacity(opacity);
        }
    }
    if (useStart) {
        out = cache.startTransform();
        if (!keepTweak) return;
    } else {
        const Transform start = base;
        out = start;
        Transform delta("trs", "xyz");
        int byMatrix = 0;
        const bool moved = cache.isAnimated() && cache.isTopLevelElement() &&
                           (group || !findGroupContaining(groups(), element, nullptr));
        if (moved) {
            double a = actionProgress(action_, e);
            if (isTitleMotion(action_.actionType)) a *= duration() / framesPerSecondOf(scene());
            PathActionInputs in;
            in.out = &delta;
            in.scene = scene();
            in.motionProgress = a;
            in.actionProgress = a;
            in.elementIndex = index;
            in.ref = &out;
            in.base = &start;
            in.fromPose = &start;
            in.combineByMatrix = &byMatrix;
            if (versionMajor() <= 3)
                action_.evaluateLegacy(in);
            else
                action_.evaluate(in);
        }
        combineDelta(out, delta, byMatrix);
    }
    out = cache.applyTweakTo(out);
}

void AnimPose::prepareAtTime(double frame, bool useStart, bool keepTweak) {
    if (duration() < 1) return;
    reparentElementNodes(elementCaches());
    const DynArray<AnimElementCache*>& caches = elementCaches();
    for (int i = 0; i < caches.count(); ++i) {
        AnimElementCache* cache = caches[i];
        if (Object* object = asObject(cache->object())) object->setObjectFlag(kObjectTrackSwitch, cache->isAnimated());
        placeElement(cache->nodeTransform(), frame, *cache, i, useStart, keepTweak, true);
    }
    // Placing changes no parents, so the elements still stand under the parents attached above.
}

int AnimPose::evaluateObjects(double frame, DynArray<SceneMember*>* objects, DynArray<Transform>* transforms,
                              bool asTweak) {
    reparentElementNodes(elementCaches());
    const double last = frameStart() + duration() - 1.0;
    if (frame > last) frame = last;
    if (frame < frameStart()) frame = frameStart();
    const DynArray<AnimElementCache*>& caches = elementCaches();
    if (!caches.isEmpty() && asCamera(caches[0]->camera())) {
        asCamera(caches[0]->camera())->saveState(caches[0]->tweakCameraCache(), false);
        caches[0]->setTweakCameraCacheUsed(true);
        reparentElementNodes(caches);
        return 0;
    }
    for (int i = 0; objects && i < objects->count(); ++i) {
        Object* object = asObject((*objects)[i]);
        if (!object) continue;
        int index = 0;
        AnimElementCache* cache = findCacheByObject(caches, object, &index);
        if (!cache) continue;
        const Transform t = transforms && i < transforms->count() ? (*transforms)[i] : cache->nodeTransform();
        if (!object->hasObjectFlag(kObjectIsFragment) && object->hasObjectFlag(kObjectHasFragments) &&
            !object->isAnimationUnit()) {
            cache->setTweak(Transform("trs", "xyz"));
        } else if (asTweak) {
            Transform placed("trs", "xyz");
            placeElement(placed, frame, *cache, index, false, false, false);
            placed.setRotationOrder(cache->startTransform().rotationOrder());
            const Transform p = cache->removeTweakFrom(placed);
            Transform tweak("trs", "xyz");
            tweak.setPivot(t.pivot() - p.pivot());
            tweak.setTranslate(t.translate() - p.translate());
            tweak.setRotate(t.rotate() - p.rotate());
            const Vector3& ps = p.scale();
            const bool flat = std::fabs(ps.x) < 1e-6 || std::fabs(ps.y) < 1e-6 || std::fabs(ps.z) < 1e-6;
            const Vector3& ts = t.scale();
            tweak.setScale(flat ? ts : Vector3(ts.x / ps.x, ts.y / ps.y, ts.z / ps.z));
            cache->setTweak(tweak);
        } else {
            cache->setStartTransform(t);
        }
    }
    reparentElementNodes(caches);
    return 0;
}

// The positions of S in their new order: t > 0 shuffles within consecutive blocks of t positions, t < 0 the
// whole list. The draws come from a chain of the shuffle's own, so nothing else drawing between changes them.
void AnimPose::shuffleOrder(DynArray<int>& order) const {
    const int t = settings_.shuffleType;
    if (t == 0) return;
    SeededRandomChain chain;
    seededRandom(static_cast<int32_t>(static_cast<uint32_t>(settings_.shuffleSeed) + 1u), chain);
    int k = 0;
    for (int j = 0; j < order.count(); ++j) {
        if (t > 0 && k == t) {
            k = 0;
        } else if (k > 0) {
            const int d = static_cast<int>(seededRandom(0, chain) * (k + 1));
            if (d != 0 && d <= j) std::swap(order[j], order[j - d]);
        }
        ++k;
    }
}

int AnimPose::evaluate(const DynArray<AnimTrackSegment*>& segments, int index, int) {
    if (!isModified() || duration() < 1) return 0;
    clearPathPoints();
    resetElementObjects();
    prepareAtTime(frameStart(), true, false);
    DynArray<AnimElementCache*> top;
    topLevelCaches(top);
    if (!top.isEmpty() && asCamera(top[0]->camera())) {
        for (AnimElementCache* cache : top) {
            const Transform now = cache->nodeTransform();
            cache->clearSamples();
            cache->appendSample(now);
        }
        setModified(false);
        return 0;
    }
    // S: the positions in the top list of the elements this pose moves.
    ObjectCounterparts counterparts(segments);
    DynArray<int> moving;
    for (int i = 0; i < top.count(); ++i)
        if (top[i]->object() && movesHere(*top[i], counterparts, segments, index)) moving.append(i);
    DynArray<int> order = moving;
    shuffleOrder(order);
    reparentElementNodes(elementCaches());
    // Each moving element hands its place to the element that takes its turn in the new order. The places are
    // all taken before any moves, so every element lands on a place of its own.
    DynArray<Vector3> places;
    places.reserve(moving.count());
    for (int position : moving) {
        const Transform& here = top[position]->nodeTransform();
        places.append(here.pivot() + here.translate());
    }
    for (int k = 0; k < moving.count(); ++k) {
        if (order[k] == moving[k]) continue;
        Transform& moved = top[order[k]]->nodeTransform();
        moved.setTranslate(places[k] - moved.pivot());
    }
    DynArray<SceneMember*> members;
    int cursor = 0;
    for (int i = 0; i < top.count(); ++i) {
        if (!top[i]->object()) continue;
        const bool isMoving = cursor < moving.count() && moving[cursor] == i;
        AnimElementCache* cache = isMoving ? top[order[cursor++]] : top[i];
        members.append(cache->object());
    }
    for (AnimElementCache* cache : top)
        if (DAGNode* group = asNode(cache->group())) group->transform() = Transform("trs", "xyz");
    distribute(members);
    reparentElementNodes(elementCaches());
    for (AnimElementCache* cache : top) {
        if (!cache->object()) continue;
        const Transform now = cache->nodeTransform();
        cache->clearSamples();
        cache->appendSample(now);
    }
    for (AnimElementCache* cache : elementCaches())
        cache->nodeTransform() = cache->applyTweakTo(cache->nodeTransform());
    setModified(false);
    return 0;
}
