// SceneX: the scene: owner of every member of one document.
#include "scene/SceneX.h"

#include "scene/Group.h"
#include "scene/MemberRegistry.h"
#include "scene/Object.h"
#include "scene/ObjectC.h"
#include "scene/Root.h"
#include "scene/SceneMaterial.h"
#include "scene/ScenePickBounds.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneTiming.h"
#include "scene/SceneUndo.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

constexpr int kSceneNameBuckets = 4093;

// One counter for the whole process, shared by every scene, so numbers from different scenes do
// not collide.
std::atomic<int> creationCounter{0};

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Picks the objects that the scene's destructor deletes in its typed pass. The last test is a
// prefix match, so every class name beginning with "ObjectC" counts; objects of other classes wait
// for the final sweep over all lists.
bool isSceneOwnedObjectClass(const char* className) {
    return std::strcmp(className, "ObjectX") == 0 || std::strcmp(className, "ObjectP") == 0 ||
           startsWith(className, "ObjectC");
}

bool isSceneOwnedProfileClass(const char* className) {
    return std::strcmp(className, "ProfileI") == 0 || std::strcmp(className, "ProfileM") == 0 ||
           std::strcmp(className, "ProfileL") == 0 || std::strcmp(className, "ProfileT") == 0;
}

// Deletes the members of a list from the last to the first; each destructor takes its member off the list.
template <typename Keep>
void deleteListMembers(DynArray<SceneMember*>& list, Keep deletable) {
    // Deleting one member may take others off the same list, so the index can lie past the end by
    // the next round; such rounds are skipped. With five members, if deleting number 4 also
    // removes two others, the count is 2 and the rounds for 3 and 2 do nothing.
    for (int i = list.count() - 1; i >= 0; --i) {
        if (i >= list.count()) continue;
        SceneMember* member = list[i];
        if (deletable(member)) delete member;
    }
}

// A copy of a member in another scene through its registered class, or null for the classes and members the
// scene copy skips.
SceneMember* copyMemberInto(SceneX* scene, SceneMember* source) {
    const MemberClass* memberClass = MemberRegistry::find(source->className());
    return memberClass && memberClass->copy ? memberClass->copy(scene, source) : nullptr;
}

} // namespace

// fetch_add returns the value before the addition, so the first number handed out is 1. Relaxed
// order is enough because the numbers only have to differ; no other data is published through the
// counter.
int SceneX::nextCreationNumber() {
    return creationCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}

SceneX::SceneX() : names_(kSceneNameBuckets) {
    construct("scene");
}

SceneX::SceneX(const char* name) : names_(kSceneNameBuckets) {
    construct(name);
}

// The new scene gets its own timing block and root before anything is copied, since the copies are
// placed below that root. Its name comes from the argument, not from the source.
SceneX::SceneX(const char* name, SceneX* source) : names_(kSceneNameBuckets) {
    construct(name);
    copyMembersFrom(source);
}

// Shared body of the constructors. Member constructors call back into the scene for its name table
// and its lists, so both must already be constructed when the timing block and the root are made
// here.
void SceneX::construct(const char* name) {
    keywordTable();
    if (MemberRegistry::TimingMaker makeTiming = MemberRegistry::timingMaker()) {
        timing_ = makeTiming(this, "Animation Globals");
    }
    prefsMode = 0;
    writeAll = 0;
    setSceneName(name);
    root_ = new Root(this);
}

// Members are deleted here in the body, not left to the fields' own destruction, because each
// member's destructor calls removeMember and looks into the name table: lists and table must
// outlive the last member. The order is: drop repeated objects, cut the hierarchy, delete undo
// history and timing, then the lists by kind, then whatever is still listed, and the root at the
// end.
SceneX::~SceneX() {
    tearingDown_ = true;
    // Every member goes, so nothing needs telling that it leaves the selection.
    selection_.clear();
    // An object listed more than once is destroyed once.
    std::unordered_set<SceneMember*> listed;
    listed.reserve(static_cast<size_t>(objects_.count()));
    // Compacts the list in place, keeping the first appearance: A, B, A becomes A, B with kept at
    // 2. The write position never passes the read position, so no unread entry is overwritten. A
    // repeated entry has to go because removeMember takes off one entry per call, and the other
    // would point at a destroyed object.
    int kept = 0;
    for (int i = 0; i < objects_.count(); ++i) {
        if (listed.insert(objects_[i]).second) objects_[kept++] = objects_[i];
    }
    objects_.setCount(kept);
    // No object is destroyed through its parent, and no node's destruction re-links the hierarchy that is going
    // as a whole: every node forgets its parent and children first.
    for (DynArray<SceneMember*>* list : {&cameras_, &lights_, &groups_, &objects_}) {
        for (int i = 0; i < list->count(); ++i) static_cast<DAGNode*>((*list)[i])->forgetHierarchy();
    }
    if (root_) root_->forgetHierarchy();

    // The history goes while all listed members still exist, so its destructor can still reach
    // them.
    delete undo_;
    undo_ = nullptr;
    delete timing_;
    timing_ = nullptr;

    auto any = [](SceneMember*) { return true; };
    // Members that refer to others go before what they refer to. Materials, image maps and image
    // files are therefore last, the reverse of the order in which copyMembersFrom creates them.
    deleteListMembers(objectStyles_, any);
    deleteListMembers(cameras_, any);
    deleteListMembers(lights_, any);
    deleteListMembers(tracks_, any);
    deleteListMembers(textBlocks_, any);
    deleteListMembers(objects_, [](SceneMember* m) { return isSceneOwnedObjectClass(m->className()); });
    deleteListMembers(profiles_, [](SceneMember* m) { return isSceneOwnedProfileClass(m->className()); });
    deleteListMembers(groups_, any);
    deleteListMembers(materials_, any);
    deleteListMembers(imageMaps_, any);
    deleteListMembers(imageFiles_, any);

    // Members of other classes that are still listed belong to this scene as well; leaving them behind would
    // leave them pointing at a destroyed scene.
    DynArray<SceneMember*>* lists[kListCount];
    allLists(lists);
    for (DynArray<SceneMember*>* list : lists) {
        // The count is read anew each round because one destructor may take several members off
        // the list.
        while (list->count() > 0) {
            const int before = list->count();
            // removeMember searches only the list of the kind the member carries at that moment,
            // so a member listed under a different kind stays here after its deletion and is taken
            // off by hand below.
            delete (*list)[before - 1];
            // A member that did not take itself off this list must not be met again.
            if (list->count() == before) list->removeAt(before - 1, 1, false);
        }
    }
    DAGNode* root = root_;
    // Cleared before the delete so that code reached from the root's destructor finds no
    // half-destroyed root in the scene.
    root_ = nullptr;
    delete root;
    selection_.clear();
}

// The scene's destructor and relinkAll reach the lists through this table. A new list needs a
// larger kListCount, an entry here and a case in listForKind; with too few entries the array ends
// in null pointers, which those callers would follow.
void SceneX::allLists(DynArray<SceneMember*>* (&out)[kListCount]) {
    DynArray<SceneMember*>* lists[kListCount] = {&cameras_,      &objects_,   &lights_,    &groups_,
                                                 &profiles_,     &materials_, &imageMaps_, &imageFiles_,
                                                 &objectStyles_, &tracks_,    &textBlocks_};
    for (int i = 0; i < kListCount; ++i) out[i] = lists[i];
}

// Null gives an empty name, and text too long for the buffer is cut. Double quotes are kept,
// unlike in member names: C:\x becomes C:_x, while a quoted word keeps its quotes.
void SceneX::setSceneName(const char* text) {
    std::snprintf(name_, sizeof name_, "%s", text ? text : "");
    // The name is written between double quotes, where quotes are escaped but a backslash before the closing
    // quote would swallow it; backslashes and control characters become underscores, as in member names.
    for (unsigned char* p = reinterpret_cast<unsigned char*>(name_); *p; ++p) {
        // The bytes are read as unsigned so that those from 128 up, as in UTF-8 text, do not count
        // as negative and fall under the test for control characters.
        if (*p < 32 || *p == 127 || *p == '\\') *p = '_';
    }
}

// The one place that ties a kind to its list. Null means that the scene keeps no list for the
// kind; adding, inserting and removing then do nothing.
DynArray<SceneMember*>* SceneX::listForKind(int kind) {
    switch (kind) {
    case kMemberObject: return &objects_;
    case kMemberObjectStyle: return &objectStyles_;
    case kMemberLight: return &lights_;
    case kMemberCamera: return &cameras_;
    case kMemberGroup: return &groups_;
    case kMemberImageMap: return &imageMaps_;
    case kMemberImageFile: return &imageFiles_;
    case kMemberMaterial: return &materials_;
    case kMemberProfile: return &profiles_;
    case kMemberTrack: return &tracks_;
    case kMemberTextBlock: return &textBlocks_;
    default: return nullptr;
    }
}

// Runs from the SceneMember constructor, when the derived part of the member does not exist yet:
// the pointer may be stored here, but no virtual method may be called on it. Nothing checks
// whether the member is already listed.
void SceneX::addMember(SceneMember* member, int kind) {
    if (DynArray<SceneMember*>* list = listForKind(kind)) list->append(member);
}

// The index is the position the member shall have, held within 0 and the count: with three
// members, 9 becomes 3 and the member goes after number 2, at the end. An entry the member already
// has is not removed, so a move takes it off first.
void SceneX::insertMember(SceneMember* member, int kind, int index) {
    DynArray<SceneMember*>* list = listForKind(kind);
    if (list == nullptr) return;
    if (index < 0) index = 0;
    if (index > list->count()) index = list->count();
    list->insertAfter(member, index - 1);
}

// Only takes the member off its list and destroys nothing. The pointer is compared but not
// followed, so the call works from the member's own destructor. If the member is listed twice, the
// entry nearer the end goes.
void SceneX::removeMember(SceneMember* member, int kind) {
    DynArray<SceneMember*>* list = listForKind(kind);
    if (list == nullptr) return;
    // From the end: members are destroyed last first, so this stays linear in the scene's size.
    for (int i = list->count() - 1; i >= 0; --i) {
        if ((*list)[i] == member) {
            list->removeAt(i, 1, false);
            return;
        }
    }
}

// Only objects and lights count; cameras and groups do not widen the box. A scene with neither
// gives the box as Bounds3 starts it.
Bounds3 SceneX::bounds() {
    Bounds3 box = Bounds3();
    for (int i = 0; i < objects_.count(); ++i) box.extendByBounds(static_cast<DAGNode*>(objects_[i])->worldBounds());
    for (int i = 0; i < lights_.count(); ++i) box.extendByBounds(static_cast<DAGNode*>(lights_[i])->worldBounds());
    return box;
}

// Meant for the time when all members are present, as after a read: a member may link to one that
// comes later in the text or stands in another list.
void SceneX::relinkAll() {
    DynArray<SceneMember*>* lists[kListCount];
    allLists(lists);
    for (DynArray<SceneMember*>* list : lists) {
        for (int i = 0; i < list->count(); ++i) (*list)[i]->linkPorts();
    }
}

// ---- lookups ----

SceneMember* SceneX::findMember(const char* name) {
    // An entry can exist without a member, because a reference to a name creates or keeps the
    // entry before the member exists and after it is destroyed. Its value is then null, so the
    // caller gets null as for an unknown name.
    NameEntry* entry = names_.find(name);
    return entry ? static_cast<SceneMember*>(entry->value) : nullptr;
}

// All kinds share one name table, so a name leads to at most one member: asking for a light by a
// camera's name gives null. The kind test is also what makes the downcasts in the find methods
// below valid.
SceneMember* SceneX::findOfKind(const char* name, int kind) {
    SceneMember* member = findMember(name);
    return member && member->memberKind() == kind ? member : nullptr;
}

DAGNode* SceneX::findCamera(const char* name) {
    return static_cast<DAGNode*>(findOfKind(name, kMemberCamera));
}
// This accessor and its siblings for the other lists do no range check of their own; the caller
// keeps the index between 0 and the count less one.
DAGNode* SceneX::cameraAt(int index) {
    return static_cast<DAGNode*>(cameras_[index]);
}
Object* SceneX::findObject(const char* name) {
    return static_cast<Object*>(findOfKind(name, kMemberObject));
}
// Made on the first request and then kept, so that boxes survive from one pick to the next.
// Nothing has to reset it when the scene changes, since it compares its own stamp and object list
// on each use.
ScenePickBounds& SceneX::pickBounds() {
    if (!pickBounds_) pickBounds_ = std::make_unique<ScenePickBounds>();
    return *pickBounds_;
}

Object* SceneX::objectAt(int index) {
    return static_cast<Object*>(objects_[index]);
}
DAGNode* SceneX::findLight(const char* name) {
    return static_cast<DAGNode*>(findOfKind(name, kMemberLight));
}
DAGNode* SceneX::lightAt(int index) {
    return static_cast<DAGNode*>(lights_[index]);
}
Group* SceneX::findGroup(const char* name) {
    return static_cast<Group*>(findOfKind(name, kMemberGroup));
}
Group* SceneX::groupAt(int index) {
    return static_cast<Group*>(groups_[index]);
}
SceneMember* SceneX::findProfile(const char* name) {
    return findOfKind(name, kMemberProfile);
}
SceneMaterial* SceneX::findMaterial(const char* name) {
    return static_cast<SceneMaterial*>(findOfKind(name, kMemberMaterial));
}
SceneMaterial* SceneX::materialAt(int index) {
    return static_cast<SceneMaterial*>(materials_[index]);
}
SceneMember* SceneX::findImageMap(const char* name) {
    return findOfKind(name, kMemberImageMap);
}
SceneMember* SceneX::imageMapAt(int index) {
    return imageMaps_[index];
}
SceneMember* SceneX::findImageFile(const char* name) {
    return findOfKind(name, kMemberImageFile);
}
SceneMember* SceneX::imageFileAt(int index) {
    return imageFiles_[index];
}
SceneMember* SceneX::findTrack(const char* name) {
    return findOfKind(name, kMemberTrack);
}
SceneMember* SceneX::trackAt(int index) {
    return tracks_[index];
}
SceneTextBlock* SceneX::findTextBlock(const char* name) {
    return static_cast<SceneTextBlock*>(findOfKind(name, kMemberTextBlock));
}
SceneTextBlock* SceneX::textBlockAt(int index) {
    return static_cast<SceneTextBlock*>(textBlocks_[index]);
}
SceneMember* SceneX::findObjectStyle(const char* name) {
    return findOfKind(name, kMemberObjectStyle);
}

// The object leaves the list but is neither destroyed nor unbound from its name, so findObject
// still returns it. The caller must insert it again or delete it, because the scene's destructor
// only reaches listed objects.
Object* SceneX::removeObjectByName(const char* name) {
    Object* object = findObject(name);
    if (object) removeMember(object, kMemberObject);
    return object;
}

void SceneX::insertObject(Object* object, int index) {
    insertMember(object, kMemberObject, index);
}

// Puts moved[i] directly before anchors[i]; surplus entries of the longer array are ignored. With
// the list A, B, C, D, moving D and C both before B gives A, D, C, B: objects sharing an anchor
// keep the order of the pairs.
void SceneX::placeObjectsBefore(const DynArray<Object*>& moved, const DynArray<Object*>& anchors) {
    const std::unordered_set<SceneMember*> listed(objects_.begin(), objects_.end());
    std::unordered_set<SceneMember*> moving;
    // The whole set of moving objects is needed before any pair is judged, since an anchor may
    // turn up as a moved object only in a later pair. From A, B, C with the pairs C before B and B
    // before A, C stays because B moves, and the result is B, A, C.
    for (int i = 0; i < moved.count() && i < anchors.count(); ++i)
        if (listed.count(moved[i]) && listed.count(anchors[i]) && moved[i] != anchors[i]) moving.insert(moved[i]);
    // An anchor that moves itself would take its followers nowhere: those stay where they are.
    std::unordered_map<SceneMember*, std::vector<SceneMember*>> before;
    std::unordered_set<SceneMember*> placed;
    for (int i = 0; i < moved.count() && i < anchors.count(); ++i) {
        if (!moving.count(moved[i]) || moving.count(anchors[i]) || !placed.insert(moved[i]).second) continue;
        before[anchors[i]].push_back(moved[i]);
    }
    if (placed.empty()) return;
    DynArray<SceneMember*> reordered;
    for (SceneMember* member : objects_) {
        if (placed.count(member)) continue;
        auto found = before.find(member);
        if (found != before.end())
            for (SceneMember* each : found->second) reordered.append(each);
        reordered.append(member);
    }
    objects_ = reordered;
}

// Gathers the run into one block in the run's own order, not the list's. From A, B, C, D, the run
// D, B placed after C gives A, C, D, B, and placed before C gives A, D, B, C. Objects not in the
// list and repeats within the run are dropped.
void SceneX::placeObjectRun(const DynArray<Object*>& run, Object* anchor, bool beforeAnchor) {
    std::unordered_set<SceneMember*> listed(objects_.begin(), objects_.end());
    std::unordered_set<SceneMember*> moving;
    DynArray<SceneMember*> ordered;
    for (Object* object : run)
        if (listed.count(object) && moving.insert(object).second) ordered.append(object);
    if (ordered.isEmpty()) return;
    // An anchor that belongs to the run or is not listed cannot mark a place; it is treated like a
    // null anchor, which puts the run at the front.
    if (anchor && (moving.count(anchor) || !listed.count(anchor))) anchor = nullptr;
    DynArray<SceneMember*> reordered;
    if (anchor == nullptr)
        for (SceneMember* each : ordered) reordered.append(each);
    for (SceneMember* member : objects_) {
        if (moving.count(member)) continue;
        if (member == anchor && beforeAnchor)
            for (SceneMember* each : ordered) reordered.append(each);
        reordered.append(member);
        if (member == anchor && !beforeAnchor)
            for (SceneMember* each : ordered) reordered.append(each);
    }
    objects_ = reordered;
}

// As with objects, the track only leaves the list: it stays alive and bound to its name, and the
// caller takes charge of it.
SceneMember* SceneX::removeTrackByName(const char* name) {
    SceneMember* track = findTrack(name);
    if (track) removeMember(track, kMemberTrack);
    return track;
}

void SceneX::insertTrack(SceneMember* track, int index) {
    insertMember(track, kMemberTrack, index);
}

// The official name is not the block's own member name, so the name table cannot answer this and
// the list is walked. Of several blocks with the same official name the first listed wins.
SceneTextBlock* SceneX::findTextBlockByOfficialName(const char* text) {
    for (int i = 0; i < textBlocks_.count(); ++i) {
        SceneTextBlock* block = textBlockAt(i);
        if (std::strcmp(block->officialName(), text) == 0) return block;
    }
    return nullptr;
}

int SceneX::cameraIndexByName(const char* name) {
    for (int i = 0; i < cameras_.count(); ++i) {
        if (std::strcmp(cameras_[i]->name(), name) == 0) return i;
    }
    return -1;
}

int SceneX::trackIndexByName(const char* name) {
    for (int i = 0; i < tracks_.count(); ++i) {
        if (std::strcmp(tracks_[i]->name(), name) == 0) return i;
    }
    return -1;
}

// Also -1 for an object that was taken off the list but still holds its name: the table finds it,
// the list does not.
int SceneX::objectIndexByName(const char* name) {
    Object* object = findObject(name);
    return object ? objectIndex(object) : -1;
}

int SceneX::objectIndex(Object* object) {
    for (int i = 0; i < objects_.count(); ++i) {
        if (objects_[i] == object) return i;
    }
    return -1;
}

// Without a registered maker this returns null and asks again on the next call, so a maker
// registered later still takes effect.
SceneUndo* SceneX::undoHistory() {
    if (undo_ == nullptr) {
        if (MemberRegistry::UndoMaker makeUndo = MemberRegistry::undoMaker()) undo_ = makeUndo(this);
    }
    return undo_;
}

int SceneX::highestNumberSuffix(const char* prefix) {
    size_t prefixLength = std::strlen(prefix);
    int highest = 0;
    // The table itself keeps the position of this walk, as next takes no argument, so nothing
    // inside the loop may start another walk over it.
    for (NameEntry* entry = names_.first(); entry; entry = names_.next()) {
        const char* key = entry->key;
        if (std::strncmp(key, prefix, prefixLength) != 0) continue;
        const char* digits = key + prefixLength;
        if (*digits == '\0') continue;
        long long value = 0;
        bool allDigits = true;
        for (const char* p = digits; *p; ++p) {
            if (*p < '0' || *p > '9') {
                allDigits = false;
                break;
            }
            // Once the value reaches INT_MAX it stops growing, so a long row of digits cannot
            // overflow the long long; the loop still checks the remaining characters. A suffix of
            // 99999999999 stops at 9999999999 and is then counted as INT_MAX.
            if (value < INT_MAX) value = value * 10 + (*p - '0');
        }
        if (allDigits && value > highest) highest = value > INT_MAX ? INT_MAX : static_cast<int>(value);
    }
    return highest;
}

// Cuts the text at its last dot, whatever follows it: Cube.3 becomes Cube and a.b.2 becomes a.b. A
// dot in first place stays, so that the name does not become empty.
void SceneX::stripUniqueSuffix(char* text) {
    char* dot = std::strrchr(text, '.');
    if (dot && dot != text) *dot = '\0';
}

// The result is the middle of the common box, not the mean of the members' positions, so many
// small objects on one side do not pull it over. Members that are not objects are passed over.
Vector3 SceneX::membersCenter(DynArray<SceneMember*>& members, Bounds3* box) {
    Bounds3 all;
    for (int i = 0; i < members.count(); ++i) {
        SceneMember* member = members[i];
        if (member->kindCode() != kMemberObject) continue;
        auto* object = static_cast<Object*>(member);
        // The glyph of a blank or line break has no extent of its own and would pull the centre off the text.
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block) && object->isSeparatorGlyph()) continue;
        all.extendByBounds(object->worldLocalBounds(0));
    }
    if (box) *box = all;
    if (members.count() == 0) return Vector3();
    return all.center();
}

// Adds to what the list already holds. It must not be the scene's own text block list, whose count
// would grow with every round and never be reached.
void SceneX::appendTextBlocksTo(DynArray<SceneMember*>& list) {
    for (int i = 0; i < textBlocks_.count(); ++i) list.append(textBlocks_[i]);
}

void SceneX::appendModelListsTo(DynArray<SceneMember*>& list) {
    for (DynArray<SceneMember*>* source : {&tracks_, &objects_, &objectStyles_, &materials_}) {
        for (int i = 0; i < source->count(); ++i) list.append((*source)[i]);
    }
}

void SceneX::collectLayerMapMaterials(DynArray<SceneMember*>& out) {
    for (int i = 0; i < materials_.count(); ++i) {
        if (materialAt(i)->usesLayerMap()) out.append(materials_[i]);
    }
}

bool SceneX::anyMaterialUsesLayer(int layer) {
    for (int i = 0; i < materials_.count(); ++i) {
        if (materialAt(i)->usesLayer(layer)) return true;
    }
    return false;
}

// ---- flag clusters ----

Object* SceneX::createCluster(int clusterType, SceneX* scene, const char* name, Object* templateObject) {
    const MemberClass* cluster = MemberRegistry::findCluster(clusterType);
    if (cluster == nullptr) return nullptr;
    return cluster->createCluster(scene, name, templateObject);
}

Object* SceneX::createClusterByClassName(const char* className, SceneX* scene, const char* name) {
    const MemberClass* cluster = MemberRegistry::find(className);
    // The registry's find answers for any registered class; a cluster type of 0 marks one that is
    // not a cluster.
    if (cluster == nullptr || cluster->clusterType == 0) return nullptr;
    return cluster->createCluster(scene, name, nullptr);
}

void SceneX::copyClusterSettings(Object* cluster, Object* source) {
    // Class code 3 marks a cluster and permits the cast to ObjectC below. The target's cluster
    // type alone then picks the copy function.
    if (cluster == nullptr || source == nullptr || cluster->classCode() != 3 || source->classCode() != 3) return;
    const MemberClass* clusterClass = MemberRegistry::findCluster(static_cast<ObjectC*>(cluster)->clusterType());
    if (clusterClass && clusterClass->copyClusterSettings) clusterClass->copyClusterSettings(cluster, source);
}

// ---- copying ----

void SceneX::copyMembersFrom(SceneX* source) {
    // Image files, maps and materials first, since later members refer to them; then groups, cameras, lights and
    // objects. Cameras, lights and objects go below their group or parent object once every member is copied, so
    // that a parent listed after its child is found too; a parent that was not copied leaves the copy below the
    // root. The copy holds the source's local values; re-parenting keeps a world placement, so those values are
    // put back afterwards, or a copied child would lose its parent's placement.
    std::vector<std::pair<DAGNode*, DAGNode*>> placed; // (copy, original)
    // Object styles and profiles are not walked here. Each kind in this array must have a list,
    // because the result of listForKind is used without a test.
    const int kinds[] = {kMemberImageFile, kMemberImageMap, kMemberMaterial, kMemberGroup,    kMemberCamera,
                         kMemberLight,     kMemberObject,   kMemberTrack,    kMemberTextBlock};
    for (int kind : kinds) {
        DynArray<SceneMember*>& members = *source->listForKind(kind);
        // Groups are left out, so their copies are not re-parented by the second pass.
        const bool isNode = kind == kMemberCamera || kind == kMemberLight || kind == kMemberObject;
        for (int i = 0; i < members.count(); ++i) {
            // The copying constructor of SceneMember enters the copy into this scene's name table
            // and list, so nothing has to be added here.
            SceneMember* copy = copyMemberInto(this, members[i]);
            if (copy == nullptr) continue;
            if (isNode) placed.emplace_back(static_cast<DAGNode*>(copy), static_cast<DAGNode*>(members[i]));
            if (kind == kMemberObject)
                copyClusterMemberNames(static_cast<Object*>(copy), static_cast<Object*>(members[i]));
        }
    }
    for (const auto& [copy, original] : placed) {
        DAGNode* parent = original->parent();
        if (parent && std::strcmp(parent->name(), "root") != 0) {
            copy->setParentByName(parent->name());
            // Must follow the re-parenting. Take a child at x 2 below a parent at x 10: its copy
            // starts below the root at 2, and keeping that world place below the copied parent
            // would turn the local value into -8. Putting back 2 gives world x 12, as in the
            // source.
            copy->transform() = original->transform();
        }
    }
}

void SceneX::copyClusterMemberNames(Object* copy, Object* original) {
    // A cluster's members are copied as objects of their own; the copy names them through its links as the
    // original does, so they resolve to the copied members.
    if (copy->classCode() != 3 || original->classCode() != 3) return;
    auto* target = static_cast<ObjectC*>(copy);
    // A copy whose links were already filled by its class's copy function keeps them; adding the
    // names again would list each member twice.
    if (target->clusterLink().count() != 0) return;
    DynArray<NameRef>& members = static_cast<ObjectC*>(original)->clusterLink();
    for (int i = 0; i < members.count(); ++i) target->appendMemberName(members[i].name());
}
