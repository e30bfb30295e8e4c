// What a segment does to the scene nodes of its elements: their common centre, their start placements, their
// parents during the segment, the presets and copies laid over them, old origins brought up to date, and a
// readable report.
#include "animation/AnimTrackSegment.h"

#include <cstdarg>
#include <cstdio>

#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/ElementObjectsReset.h"
#include "animation/ElementRemap.h"
#include "animation/ValueReads.h"
#include "foundation/AFile.h"
#include "foundation/Bounds3.h"
#include "foundation/Transform.h"
#include "scene/DAGNode.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneX.h"

namespace {

DAGNode* asNode(SceneMember* member) {
    return member && member->isTransformable() ? static_cast<DAGNode*>(member) : nullptr;
}

Object* asObject(SceneMember* member) {
    return member && member->memberKind() == kMemberObject ? static_cast<Object*>(member) : nullptr;
}

// The class code is tested before the cast to ObjectP, so the order of these conditions must stay.
// A group or a null node gives false.
bool isNullPrimitive(DAGNode* node) {
    Object* object = asObject(node);
    return object && object->classCode() == 1 && static_cast<ObjectP*>(object)->isNull();
}

// The world box of a node and its descendants, without the null primitives, which have no extent.
void extendByHierarchy(Bounds3& box, DAGNode* node) {
    // The node itself goes into the list first, so a plain object without children still
    // contributes its box. Groups have no box of their own and count through their descendants.
    DynArray<DAGNode*> nodes;
    nodes.append(node);
    node->collectDescendants(nodes, true);
    for (DAGNode* each : nodes) {
        Object* object = asObject(each);
        if (object && !isNullPrimitive(each)) box.extendByBounds(object->worldGeometryBounds(0));
    }
}

// The node at the top of the first node's branch: its ancestor directly below the root, or the root itself for a
// node directly under the root.
DAGNode* referenceNode(DAGNode* first) {
    DAGNode* node = first->parent();
    if (!node) return nullptr;
    DynArray<DAGNode*> seen;
    // Climbs until the parent is the root. For root > A > B > node it starts at B, moves to A and
    // stops there. The list of visited nodes ends the climb if the parent links form a loop.
    while (node->parent() && !node->parent()->isRoot() && !node->isRoot() && seen.indexOf(node) < 0) {
        seen.append(node);
        node = node->parent();
    }
    return node;
}

// Gives the list one default matrix per node, so that results can be stored by node index and
// skipped nodes still have a slot. A null list is allowed and ignored.
void sizeMatrices(DynArray<Matrix4>* matrices, int count) {
    if (!matrices) return;
    matrices->freeStorage();
    for (int i = 0; i < count; ++i) matrices->append(Matrix4());
}

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...) {
    // Longer text is cut to 599 characters by vsnprintf, which also terminates it, so an overlong
    // name shortens a report line and can't overrun the buffer.
    char line[600];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    out += line;
}

void reportTransform(std::string& out, const char* title, const Transform& t, bool pivotCounts) {
    const Vector3& p = t.pivot();
    // If the pivot counts, it must lie within 0.1 of the origin, compared as squares: a pivot of
    // (0.05, 0, 0) gives 0.0025 and passes as identity, (0.2, 0, 0) gives 0.04 and is written out
    // in full.
    const bool identity = t.matrix().isIdentity() && (!pivotCounts || p.x * p.x + p.y * p.y + p.z * p.z < 0.01);
    if (identity) {
        appendf(out, "\t%s - Identity\n", title);
        return;
    }
    appendf(out, "\t%s\n", title);
    // The rows and the letters below are matched by position, so they have to be changed together.
    const Vector3* rows[] = {&p, &t.translate(), &t.rotate(), &t.scale()};
    const char* labels = "otrs";
    for (int i = 0; i < 4; ++i) appendf(out, "\t\t%c: %g %g %g\n", labels[i], rows[i]->x, rows[i]->y, rows[i]->z);
}

} // namespace

// Does nothing at this level, but restoreStartPlacements calls it ahead of writing the placements,
// so whatever a derived segment prepares comes before them.
void AnimTrackSegment::prepareAtTime(double, bool, bool) {}

int AnimTrackSegment::evaluate(const DynArray<AnimTrackSegment*>&, int, int) {
    return 0;
}

int AnimTrackSegment::copyFrom(int, const AnimTrackSegment&) {
    return 0;
}

int AnimTrackSegment::copySettingsFrom(const AnimTrackSegment&) {
    return 0;
}

void AnimTrackSegment::copySpanFrom(const AnimTrackSegment& source) {
    modified_ = source.modified_;
    setFrames(source.frameStart_, source.duration_);
}

// Both modes rebuild the lists from new objects. By assignment, a blank group or cache is added
// and then overwritten; otherwise groups are created under the source's node name, or the name
// kept in the reference if the node is gone, and caches are added as copies. The self-test
// protects the source from being deleted before it is read.
void AnimTrackSegment::replaceGroupsAndCaches(const AnimTrackSegment& source, bool byAssignment) {
    if (&source == this) return;
    for (int i = groups_.count() - 1; i >= 0; --i) delete groups_[i];
    groups_.setCount(0);
    for (const AnimGroup* group : source.groups_) {
        const char* name = nullptr;
        if (!byAssignment) {
            SceneMember* node = group->groupMember();
            name = node ? node->name() : group->groupRef().name();
        }
        addGroup(name)->assign(*group);
    }
    for (int i = elementCaches_.count() - 1; i >= 0; --i) delete elementCaches_[i];
    elementCaches_.setCount(0);
    elementCaches_.reserve(source.elementCaches_.count());
    for (const AnimElementCache* cache : source.elementCaches_) {
        if (byAssignment)
            addElementCache()->assignFrom(*cache);
        else
            addElementCacheCopy(*cache);
    }
}

// A plain segment has no warp. copyCommonFrom tests this result on both sides and leaves the warp
// alone if either is null.
WarpInstance* AnimTrackSegment::warpInstance() {
    return nullptr;
}

WarpInstance* AnimTrackSegment::setWarpInstance(const WarpInstance&) {
    return nullptr;
}

// Finds the common centre in one of two ways, chosen by the segment's version. Up to version 3 it
// is the mean of the pivots in world space; later it is the centre of the box around the geometry,
// given in the space of the first node's reference node. Pivots at x 1, 2 and 9 average 4, while
// geometry from 0 to 10 has its centre at 5. No nodes give a default vector.
Vector3 AnimTrackSegment::centreOfElements(const DynArray<DAGNode*>& nodes, DynArray<Matrix4>* matricesA,
                                           DynArray<Matrix4>* matricesB) {
    // The second list decides for both: without it, the first is neither sized nor filled even if
    // it was passed.
    const bool withMatrices = matricesB != nullptr;
    if (withMatrices) {
        sizeMatrices(matricesA, nodes.count());
        sizeMatrices(matricesB, nodes.count());
    }
    auto store = [&](int i, const Matrix4& m) {
        if (!withMatrices) return;
        if (matricesA) (*matricesA)[i] = m;
        (*matricesB)[i] = m;
    };
    auto transformable = [](DAGNode* node) { return node && node->isTransformable(); };
    if (nodes.isEmpty()) return Vector3();
    if (versionMajor_ <= 3) {
        if (nodes.count() == 1) {
            if (!transformable(nodes[0])) return Vector3();
            return nodes[0]->worldMatrix().transformPoint(nodes[0]->transform().pivot());
        }
        Vector3 sum;
        int counted = 0;
        for (int i = 0; i < nodes.count(); ++i) {
            if (!transformable(nodes[i])) continue;
            const Matrix4& world = nodes[i]->worldMatrix();
            const Vector3 p = world.transformPoint(nodes[i]->transform().pivot());
            sum = Vector3(sum.x + p.x, sum.y + p.y, sum.z + p.z);
            ++counted;
            store(i, world);
        }
        // Divides by the nodes that were really added, not by the list's length, so null or
        // untransformable entries don't pull the centre towards the origin.
        return counted ? Vector3(sum.x / counted, sum.y / counted, sum.z / counted) : Vector3();
    }
    Matrix4 toReference;
    // The inverse of the reference's world matrix takes world coordinates into its space. Only the
    // first node decides the reference, so the order of the list matters when the nodes lie in
    // different branches.
    if (DAGNode* reference = nodes[0] ? referenceNode(nodes[0]) : nullptr)
        Matrix4::inverse(toReference, reference->worldMatrix());
    auto inReference = [&](DAGNode* node) {
        Matrix4 p;
        Matrix4::multiply(p, toReference, node->worldMatrix());
        return p;
    };
    // A lone node is centred on its pivot, not on its box, in both versions.
    if (nodes.count() == 1) {
        if (!transformable(nodes[0])) return Vector3();
        return inReference(nodes[0]).transformPoint(nodes[0]->transform().pivot());
    }
    Bounds3 box;
    for (int i = 0; i < nodes.count(); ++i) {
        if (!transformable(nodes[i])) continue;
        // The box is gathered in world space over all nodes and converted once at the end. Each
        // stored matrix, in contrast, is already relative to the reference.
        extendByHierarchy(box, nodes[i]);
        store(i, inReference(nodes[i]));
    }
    return toReference.transformPoint(box.center());
}

void AnimTrackSegment::restoreStartPlacements() {
    prepareAtTime(frameStart_, false, false);
    for (AnimElementCache* cache : elementCaches_) cache->nodeTransform() = cache->startTransform();
}

// Handles object caches only, since a cache for a group has no object and is skipped. An object
// without a usable parent goes to the root, and a node that already hangs in the right place isn't
// touched. Callers that retake starts do so after this, because a placement is relative to its
// parent.
void AnimTrackSegment::reparentElementNodes(const DynArray<AnimElementCache*>& caches) {
    Root* root = scene_->root();
    for (AnimElementCache* cache : caches) {
        DAGNode* node = asNode(cache->object());
        if (!node) continue;
        DAGNode* wanted = asNode(cache->parent());
        if (!wanted) wanted = root;
        if (wanted && node->parent() != wanted) node->setParentByName(wanted->name());
    }
}

// The nodes are re-parented first, so the placement read for each object already fits its parent.
// Objects without a cache here are passed over.
void AnimTrackSegment::refreshStartsOfObjects(const DynArray<SceneMember*>& objects) {
    modified_ = true;
    reparentElementNodes(elementCaches_);
    for (SceneMember* object : objects)
        if (AnimElementCache* cache = findCacheByObject(elementCaches_, object, nullptr))
            cache->setStartTransform(cache->nodeTransform());
}

void AnimTrackSegment::resetElementObjects() {
    for (AnimElementCache* cache : elementCaches_) {
        SceneMember* object = cache->object();
        // With a shared reset at hand, an object that takeFirstReset turns down is skipped, so one
        // used by many segments needn't be reset by each. Without it, every object of the segment
        // is reset.
        if (!object || (objectsReset_ && !objectsReset_->takeFirstReset(object))) continue;
        object->pushSettings();
        object->linkPorts();
    }
}

// The output holds borrowed pointers; the caches stay owned by the segment. Caches that are left
// out also lose their samples, so the call changes the segment and isn't a mere query. Caches
// without an object, such as those of groups, stay in the list.
void AnimTrackSegment::topLevelCaches(DynArray<AnimElementCache*>& out) {
    out = elementCaches_;
    for (int i = out.count() - 1; i >= 0; --i) {
        AnimElementCache* cache = out[i];
        if (!cache->object() || cache->isTopLevelElement()) continue;
        cache->clearSamples();
        out.removeAt(i, 1);
    }
}

// Takes the state of the preset's elements but keeps what ties each element to its place in this
// scene: how it is animated by, its start placement and its tweak pivot. A preset without elements
// changes the description only.
void AnimTrackSegment::applyPresetElements(const AnimTrackSegment& preset) {
    setDescription(preset.description_);
    const DynArray<AnimElementCache*>& theirs = preset.elementCaches_;
    if (theirs.isEmpty()) return;
    int cursor = 0;
    for (AnimElementCache* cache : elementCaches_) {
        if (cache->object() && !cache->isTopLevelElement()) continue;
        const int animateBy = cache->animateBy();
        // These are copied by value because copyStateFrom overwrites the cache; a reference would
        // read the preset's values back.
        const Transform start = cache->startTransform();
        const Vector3 tweakPivot = cache->tweak().pivot();
        cache->copyStateFrom(*theirs[cursor]);
        cache->setAnimateBy(animateBy);
        cache->setStartTransform(start);
        cache->setTweakPivot(tweakPivot);
        // The last preset element stands for every element beyond the preset's count.
        if (cursor < theirs.count() - 1) ++cursor;
    }
}

// Groups are matched with the source's by position, but only for as long as both lists last, and
// get their names remapped; every cache is remapped. Returns the warp that was set, or null if
// either segment has none.
WarpInstance* AnimTrackSegment::copyCommonFrom(const AnimTrackSegment& source, const ElementRemap& remap) {
    setDescription(source.description_);
    copyParentFrom(source);
    for (int i = 0; i < groups_.count() && i < source.groups_.count(); ++i) groups_[i]->remapNames(remap);
    for (AnimElementCache* cache : elementCaches_) cache->remapFrom(remap);
    auto& from = const_cast<AnimTrackSegment&>(source);
    if (warpInstance() && from.warpInstance()) return setWarpInstance(*from.warpInstance());
    return nullptr;
}

// Moves the whole part of the pivot's z into the translation, so that translate plus pivot stays
// the same. With a pivot z of 12.25 and a translate z of 3, the results are 0.25 and 15, and the
// sum is 15.25 before and after. Applies only to segments up to version 3 and to objects of one
// class code.
void AnimTrackSegment::upgradeOldOrigins() {
    if (versionMajor_ > 3) return;
    for (AnimElementCache* cache : elementCaches_) {
        Object* object = asObject(cache->object());
        if (!object || object->classCode() != 2) continue;
        Transform start = cache->startTransform();
        const Vector3 t = start.translate();
        const Vector3 p = start.pivot();
        Transform& own = object->transform();
        own.setPivot(Vector3());
        own.setTranslate(Vector3());
        int whole = 0;
        // If no whole part can be taken, the recorded start stays as it is, though the object's
        // own pivot and translation have already been cleared.
        if (!truncateToInt(p.z, &whole)) continue;
        start.setTranslate(Vector3(t.x, t.y, t.z + whole));
        start.setPivot(Vector3(p.x, p.y, p.z - whole));
        cache->setStartTransform(start);
    }
    // Set after the loop, once all elements are converted. centreOfElements picks its method by
    // the same number, so this affects how centres are found too.
    setVersion(kCurrentVersionMajor, kCurrentVersionMinor);
}

// Appends to the string and lists object elements only; caches of groups and cameras leave no
// entry.
void AnimTrackSegment::debugReport(std::string& out) {
    appendf(out, "%s -- Start Frame %d -- End Frame %d\n", isTransition() ? "TRANSITION" : "POSE", frameStart_,
            frameEnd());
    out += "\n";
    for (AnimElementCache* cache : elementCaches_) {
        Object* object = asObject(cache->object());
        if (!object) continue;
        appendf(out, "------------------------- %s\n", object->name());
        if (const char* profile = object->faceProfileName()) appendf(out, "\tProfile: %s\n", profile);
        SceneMember* parent = cache->parent();
        appendf(out, "\tParent: %s\n", parent ? parent->name() : "<none>");
        reportTransform(out, "Start Transform", cache->startTransform(), true);
        reportTransform(out, "Tweak Transform", cache->tweak(), false);
        reportTransform(out, "Local Transform", object->transform(), true);
        if (object->hasObjectFlag(kObjectHasFragments))
            appendf(out, "\tHas Fragments (%s)\n",
                    object->hasObjectFlag(kObjectAnimateFragments) ? "Animate Fragments" : "Animate Object");
        else if (object->hasObjectFlag(kObjectIsFragment))
            out += "\t- Fragment\n";
        out += "\n";
    }
}

// Returns 0 only if the whole report was written; a short write counts as failure and gives -1.
int AnimTrackSegment::debugDump(AFile& file) {
    std::string report;
    debugReport(report);
    const int size = static_cast<int>(report.size());
    return file.write(report.data(), size) == size ? 0 : -1;
}
