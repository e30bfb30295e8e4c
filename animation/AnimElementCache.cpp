// AnimElementCache: what one segment of a track knows about one animated element.
#include "animation/AnimElementCache.h"

#include "animation/PresetMembers.h"
#include "animation/AnimGroup.h"
#include "animation/AnimTrackSegment.h"
#include "animation/QuotedLine.h"
#include "animation/RealLine.h"
#include "animation/TweakArithmetic.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "foundation/NameCarry.h"
#include "foundation/NameTable.h"
#include "scene/Group.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/Root.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

#include <cstdio>
#include <cstring>

// Turns the lines of a stored cache block into one element's state, writes that state back, and
// copies it between caches and scenes. On reading, the keyword table picks a free function for the
// line, which parses it and hands the value to a setter; writeBody produces the matching lines.
// References are kept as names and resolved again at every getter call. The tweak and the camera
// placements sit behind pointers that may be null, with constant defaults shared by all caches
// read in their place. Two orders matter: the version has to be right before a tweak origin is
// read, and the object has to be set before the parent.
AnimElementCache::AnimElementCache(SceneX* scene, int versionMajor, int versionMinor)
    : scene_(scene), versionMajor_(versionMajor), versionMinor_(versionMinor) {}

// Both owning pointers are cloned, so later writes to one cache never reach the other. The members
// are listed by hand: a new field has to be added here, and in the scene-taking constructor,
// copyStateFrom, copyFrom or assignFrom wherever it should travel too.
AnimElementCache::AnimElementCache(const AnimElementCache& other)
    : CommandEnabler(other), scene_(other.scene_), isInherited_(other.isInherited_), isAnimated_(other.isAnimated_),
      versionMajor_(other.versionMajor_), versionMinor_(other.versionMinor_),
      parentIsTextNull_(other.parentIsTextNull_), parent_(other.parent_), group_(other.group_), object_(other.object_),
      camera_(other.camera_), start_(other.start_), samples_(other.samples_),
      cameraCaches_(other.cameraCaches_ ? std::make_unique<CameraCaches>(*other.cameraCaches_) : nullptr),
      tweakCameraCacheUsed_(other.tweakCameraCacheUsed_), groupType_(other.groupType_), animateBy_(other.animateBy_),
      tweak_(copyOfTweak(other.tweak_)), reverseArch_(other.reverseArch_), pathPoints_(other.pathPoints_) {}

// scene_ is declared first in the class and is therefore set before the four references, whose
// sameNameHere calls already read it; declaring it after them would break this. The path points
// start empty here.
AnimElementCache::AnimElementCache(SceneX* scene, const AnimElementCache& other, NameCarry* names)
    : scene_(scene), isInherited_(other.isInherited_), isAnimated_(other.isAnimated_),
      versionMajor_(other.versionMajor_), versionMinor_(other.versionMinor_),
      parent_(sameNameHere(other.parent_, other, names)), group_(sameNameHere(other.group_, other, names)),
      object_(sameNameHere(other.object_, other, names)), camera_(sameNameHere(other.camera_, other, names)),
      start_(other.start_),
      cameraCaches_(other.cameraCaches_ ? std::make_unique<CameraCaches>(*other.cameraCaches_) : nullptr),
      tweakCameraCacheUsed_(other.tweakCameraCacheUsed_), groupType_(other.groupType_), animateBy_(other.animateBy_),
      tweak_(copyOfTweak(other.tweak_)), reverseArch_(other.reverseArch_) {
    // Runs in the body because takeSamplesOf expects samples_ to exist and still be empty, and
    // asks both scenes whether they hold an undo step.
    takeSamplesOf(other);
}

AnimElementCache::~AnimElementCache() = default;

namespace {

// What a cache without placements of its own reads; never written.
const CameraState& defaultCameraState() {
    static const CameraState defaults;
    return defaults;
}

// Plain equality, so 0 and -0 count as the same here, unlike in sameBits further down, and a NaN
// never matches.
bool sameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Covers the ten numbers that a camera line carries: three each for eye and target, then distance,
// two tumbles and roll.
bool isDefaultPlacement(const CameraState& state) {
    const CameraState& d = defaultCameraState();
    return sameVector(state.eye, d.eye) && sameVector(state.target, d.target) && state.distance == d.distance &&
           state.tumbleLeftRight == d.tumbleLeftRight && state.tumbleUpDown == d.tumbleUpDown && state.roll == d.roll;
}

} // namespace

// Makes both placements at once: the first write to either one leaves the other holding its
// defaults, no longer read from the shared object.
AnimElementCache::CameraCaches& AnimElementCache::ownCameraCaches() {
    if (!cameraCaches_) cameraCaches_ = std::make_unique<CameraCaches>();
    return *cameraCaches_;
}

const CameraState& AnimElementCache::cameraCache() const {
    return cameraCaches_ ? cameraCaches_->saved : defaultCameraState();
}

// Overload resolution picks this form for any cache that isn't const, even when the caller only
// reads, and it then allocates. Read through a const reference to leave a cache without placements
// as it is.
CameraState& AnimElementCache::cameraCache() {
    return ownCameraCaches().saved;
}

const CameraState& AnimElementCache::tweakCameraCache() const {
    return cameraCaches_ ? cameraCaches_->tweak : defaultCameraState();
}

CameraState& AnimElementCache::tweakCameraCache() {
    return ownCameraCaches().tweak;
}

void AnimElementCache::setCameraPlacement(bool tweak, const CameraState& placement) {
    // The shortcut holds only while there are no caches yet. Once they exist, a default placement
    // has to be stored like any other, or the earlier values would stay.
    if (!cameraCaches_ && isDefaultPlacement(placement)) return;
    // The six parts are assigned one by one so that nothing else in the target CameraState is
    // touched.
    CameraState& state = tweak ? tweakCameraCache() : cameraCache();
    state.eye = placement.eye;
    state.target = placement.target;
    state.distance = placement.distance;
    state.tumbleLeftRight = placement.tumbleLeftRight;
    state.tumbleUpDown = placement.tumbleUpDown;
    state.roll = placement.roll;
}

namespace {

// An unchecked cast. It holds because these handlers are registered only in the table that this
// class returns, so don't register them for another class.
AnimElementCache* asCache(CommandEnabler* object) {
    return static_cast<AnimElementCache*>(object);
}

// The position in the list is the stored number: HARD is 1 and SOFT is 2. Slot 0 stands for no
// type and has no word. Reordering the words would change the meaning of the values held in
// caches.
const char* const kGroupTypeWords[] = {nullptr, "HARD", "SOFT"};
const char* const kAnimateByWords[] = {nullptr, "BLOCK", "PARAGRAPH", "LINE", "WORD", "CHARACTER"};

// The word's index in the list (from 1), 0 for any other token: the words are exact and case-sensitive.
template <size_t N>
int wordIndex(const char* token, const char* const (&words)[N]) {
    // Starts at 1 because slot 0 is null, and strcmp on a null pointer is undefined.
    for (size_t i = 1; i < N; ++i)
        if (std::strcmp(token, words[i]) == 0) return static_cast<int>(i);
    return 0;
}

// The setter is a template argument, so each flag gets a plain function of the type the keyword
// table stores. A token such as False or 0 sets the flag, since it is not the exact word.
template <void (AnimElementCache::*Set)(bool)>
int readTrueUnlessFalse(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    io->readToken(token, sizeof token);
    // Stored files rely on it: only the exact word false clears the flag.
    (asCache(object)->*Set)(std::strcmp(token, "false") != 0);
    return 0;
}

// SOFT gives 2, while soft gives 0, a value for which writeBody writes no line, so an unknown word
// is gone after the next save.
int readGroupType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    io->readToken(token, sizeof token);
    asCache(object)->setGroupType(wordIndex(token, kGroupTypeWords));
    return 0;
}

// LINE is stored as 3 and written back from the same list; an unknown word resets the value to 0.
int readAnimateBy(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    io->readToken(token, sizeof token);
    asCache(object)->setAnimateBy(wordIndex(token, kAnimateByWords));
    return 0;
}

// The name of a reference line; false when there is none to act on.
bool readReferenceName(CommandIO* io, const char* keyword, char (&name)[kNameFieldSize]) {
    // Any other outcome leaves the handler without a name, and the cache then keeps the reference
    // it had.
    return readNameField(io, keyword, name) == NameRead::Read;
}

int readGroup(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    if (!readReferenceName(io, "group", name)) return 0;
    AnimElementCache* cache = asCache(object);
    // An unknown group name leaves the reference untouched. There is no preset branch here,
    // because writeBody writes a group by its name in preset mode as well.
    if (Group* group = cache->scene()->findGroup(name)) cache->setGroup(group);
    return 0;
}

int readObject(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    if (!readReferenceName(io, "object", name)) return 0;
    AnimElementCache* cache = asCache(object);
    // A preset names its objects by index: the placeholder of that name is mapped back when it is applied.
    Object* found =
        io->createMissingReferences() ? objectOrPlaceholder(cache->scene(), name) : cache->scene()->findObject(name);
    if (found) cache->setObject(found);
    return 0;
}

// Outside preset mode an unknown name changes nothing. In preset mode the quoted text is an index,
// so when no camera bears it as a name the scene's first camera is taken, or the reference is
// cleared if the scene has none.
int readCamera(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    if (!readReferenceName(io, "camera", name)) return 0;
    AnimElementCache* cache = asCache(object);
    SceneX* scene = cache->scene();
    if (DAGNode* camera = scene->findCamera(name))
        cache->setCamera(camera);
    else if (io->createMissingReferences())
        cache->setCamera(scene->cameraCount() > 0 ? scene->cameraAt(0) : nullptr);
    return 0;
}

int readParent(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    if (!readReferenceName(io, "parent", name)) return 0;
    AnimElementCache* cache = asCache(object);
    SceneX* scene = cache->scene();
    // An element attached to its own object is written with the scene root as its parent, and reads back so.
    SceneMember* root = scene->root();
    // The root is tried before the objects, so it wins over an object of the same name.
    if (root && std::strcmp(name, root->name()) == 0)
        cache->setParent(root);
    else if (Object* parent = scene->findObject(name))
        cache->setParent(parent);
    return 0;
}

// A file writes every cache's tweak lines, most of them saying there is none: a cache without a tweak that reads
// the value none has keeps none, without making a transform to find that out.
bool keepsNoTweak(const AnimElementCache& cache, void (Transform::*set)(const Vector3&), const double* v) {
    // A cache that already has a tweak must take every value, even the value of none, because that
    // value may have to replace an earlier one.
    if (cache.hasTweak()) return false;
    const Transform& none = cache.tweak();
    // Maps the setter to the getter of the same vector, so that the read numbers are compared with
    // the right part of none. Any setter other than the first three is taken to be setPivot.
    const Vector3& now = set == &Transform::setTranslate ? none.translate()
                         : set == &Transform::setRotate  ? none.rotate()
                         : set == &Transform::setScale   ? none.scale()
                                                         : none.pivot();
    // Compares bits, one component at a time: a -0 read where none holds 0 counts as a difference
    // and does build a tweak, so the sign survives saving.
    return std::memcmp(&now.x, &v[0], sizeof v[0]) == 0 && std::memcmp(&now.y, &v[1], sizeof v[1]) == 0 &&
           std::memcmp(&now.z, &v[2], sizeof v[2]) == 0;
}

// A vector of the start or tweak transform, read whole or not at all.
template <void (Transform::*Set)(const Vector3&), bool Tweak>
int readPlacement(CommandIO* io, CommandEnabler* object, const char* keyword) {
    double v[3];
    if (!readRealsOrNote(io, keyword, v, 3)) return 0;
    AnimElementCache* cache = asCache(object);
    if (Tweak && keepsNoTweak(*cache, Set, v)) return 0;
    // Works on a copy with just one vector changed and hands the whole transform back, which keeps
    // what earlier lines set. After tweakTranslate 1 0 0, a tweakRotate 0 90 0 still carries the
    // translation 1 0 0. Going through the setters also drops outdated samples for a start and
    // keeps the rule that a none tweak is not stored.
    Transform t = Tweak ? cache->tweak() : cache->startTransform();
    (t.*Set)(Vector3{v[0], v[1], v[2]});
    if (Tweak)
        cache->setTweak(t);
    else
        cache->setStartTransform(t);
    return 0;
}

int readStartTranslate(CommandIO* io, CommandEnabler* object) {
    return readPlacement<&Transform::setTranslate, false>(io, object, "startTranslate");
}
int readStartRotate(CommandIO* io, CommandEnabler* object) {
    return readPlacement<&Transform::setRotate, false>(io, object, "startRotate");
}
int readStartScale(CommandIO* io, CommandEnabler* object) {
    return readPlacement<&Transform::setScale, false>(io, object, "startScale");
}
// Does not use readPlacement, because the origin in the file may need converting by version before
// it becomes the start's pivot.
int readStartOrigin(CommandIO* io, CommandEnabler* object) {
    double v[3];
    if (!readRealsOrNote(io, "startOrigin", v, 3)) return 0;
    asCache(object)->setStartOriginFromFile(Vector3{v[0], v[1], v[2]});
    return 0;
}
int readTweakTranslate(CommandIO* io, CommandEnabler* object) {
    return readPlacement<&Transform::setTranslate, true>(io, object, "tweakTranslate");
}
int readTweakRotate(CommandIO* io, CommandEnabler* object) {
    return readPlacement<&Transform::setRotate, true>(io, object, "tweakRotate");
}
int readTweakScale(CommandIO* io, CommandEnabler* object) {
    return readPlacement<&Transform::setScale, true>(io, object, "tweakScale");
}

int readTweakOrigin(CommandIO* io, CommandEnabler* object) {
    double v[3];
    if (!readRealsOrNote(io, "tweakOrigin", v, 3)) return 0;
    // The setter is still called with zeros, so a pivot that the cache already had is replaced.
    // For a version 4 file, tweakOrigin 1 2 3 ends as pivot 0 0 0, in line with applyTweakTo,
    // which adds the pivot only above version 4.
    AnimElementCache* cache = asCache(object);
    // Before version 5 the tweak pivot was not applied, so what such a file says of it is not kept.
    if (cache->versionMajor() <= 4) v[0] = v[1] = v[2] = 0.0;
    cache->setTweakPivot(Vector3{v[0], v[1], v[2]});
    return 0;
}

int readStartRotateOrder(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) {
        io->noteUnreadValue("startRotateOrder");
        return 0;
    }
    // Keeps the first six characters at most: a token of nine loses its last three. An empty token
    // leaves the current order alone.
    if (std::strlen(token) > 6) token[6] = 0;
    if (token[0]) asCache(object)->setStartRotateOrder(token);
    return 0;
}

// The ten values come in the order writeCameraLine writes them: indices 0 to 2 are the eye, 3 to 5
// the target, then distance, the two tumbles and roll. A change to one function needs the same
// change in the other. Fewer than ten readable numbers change nothing.
template <bool Tweak>
int readCameraPlacement(CommandIO* io, CommandEnabler* object) {
    double v[10];
    if (!readRealsOrNote(io, Tweak ? "tweakCameraCache" : "cameraCache", v, 10)) return 0;
    CameraState state;
    state.eye = Vector3{v[0], v[1], v[2]};
    state.target = Vector3{v[3], v[4], v[5]};
    state.distance = v[6];
    state.tumbleLeftRight = v[7];
    state.tumbleUpDown = v[8];
    state.roll = v[9];
    asCache(object)->setCameraPlacement(Tweak, state);
    return 0;
}

// Any nonzero value turns the switch on, and writeBody writes it back as 1. When no value can be
// read the flag keeps its state.
int readTweakCameraCacheUsed(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readSwitchOrNote(io, "tweakCameraCacheUsed", &value)) asCache(object)->setTweakCameraCacheUsed(value != 0);
    return 0;
}

int readReverseArch(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (readSwitchOrNote(io, "reverseArch", &value)) asCache(object)->setReverseArch(value != 0);
    return 0;
}

// A cache holds no nested blocks.
int refuseBegin(CommandIO* io, CommandEnabler*) {
    // The word after begin is consumed first, then -1 is returned where the other handlers here
    // return 0.
    char token[CommandIO::tokenSize];
    io->readToken(token, sizeof token);
    return -1;
}

// Every keyword that writeBody writes has its reader here. A new line in writeBody needs an entry
// too, or it could not be read back.
void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "isAnimated", readTrueUnlessFalse<&AnimElementCache::setAnimated>);
    CommandEnabler::registerKeywordIn(table, "isInherited", readTrueUnlessFalse<&AnimElementCache::setInheritedFlag>);
    CommandEnabler::registerKeywordIn(table, "groupType", readGroupType);
    CommandEnabler::registerKeywordIn(table, "animateBy", readAnimateBy);
    CommandEnabler::registerKeywordIn(table, "group", readGroup);
    CommandEnabler::registerKeywordIn(table, "object", readObject);
    CommandEnabler::registerKeywordIn(table, "camera", readCamera);
    CommandEnabler::registerKeywordIn(table, "parent", readParent);
    CommandEnabler::registerKeywordIn(table, "startTranslate", readStartTranslate);
    CommandEnabler::registerKeywordIn(table, "startRotate", readStartRotate);
    CommandEnabler::registerKeywordIn(table, "startRotateOrder", readStartRotateOrder);
    CommandEnabler::registerKeywordIn(table, "startScale", readStartScale);
    CommandEnabler::registerKeywordIn(table, "startOrigin", readStartOrigin);
    CommandEnabler::registerKeywordIn(table, "tweakTranslate", readTweakTranslate);
    CommandEnabler::registerKeywordIn(table, "tweakRotate", readTweakRotate);
    CommandEnabler::registerKeywordIn(table, "tweakScale", readTweakScale);
    CommandEnabler::registerKeywordIn(table, "tweakOrigin", readTweakOrigin);
    CommandEnabler::registerKeywordIn(table, "cameraCache", readCameraPlacement<false>);
    CommandEnabler::registerKeywordIn(table, "tweakCameraCacheUsed", readTweakCameraCacheUsed);
    CommandEnabler::registerKeywordIn(table, "tweakCameraCache", readCameraPlacement<true>);
    CommandEnabler::registerKeywordIn(table, "reverseArch", readReverseArch);
    CommandEnabler::registerKeywordIn(table, "begin", refuseBegin);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

// A member's name, or in preset mode its index in the list that the preset's application maps it back from.
void writeReference(CommandIO* io, const char* keyword, const char* name, int presetIndex) {
    // The flag that makes the readers accept placeholders also selects the index form here, so one
    // mode governs both directions: in preset mode the object at index 3 is written as object "3".
    if (io->createMissingReferences())
        io->writeFormattedLine("%s \"%d\"\n", keyword, presetIndex);
    else
        writeQuotedLine(io, keyword, name);
}

// The camera lines keep their two blanks before each group of numbers.
void writeCameraLine(CommandIO* io, const char* keyword, const CameraState& c) {
    RealLine(io)
        .text(keyword)
        .text(" ")
        .real(c.eye.x)
        .real(c.eye.y)
        .real(c.eye.z)
        .text(" ")
        .real(c.target.x)
        .real(c.target.y)
        .real(c.target.z)
        .text(" ")
        .real(c.distance)
        .real(c.tumbleLeftRight)
        .real(c.tumbleUpDown)
        .real(c.roll)
        .write();
}

void writeVector(CommandIO* io, const char* keyword, const Vector3& v) {
    RealLine(io).text(keyword).real(v.x).real(v.y).real(v.z).write();
}

} // namespace

// Apart from groupType, animateBy and the four references, each line is written whatever its
// value, so tweak lines appear for a cache without a tweak too, with the values of none.
int AnimElementCache::writeBody(CommandIO* io) {
    io->writeFormattedLine("isInherited \"%s\"\n", isInherited_ ? "true" : "false");
    io->writeFormattedLine("isAnimated \"%s\"\n", isAnimated_ ? "true" : "false");
    // The setters take any integer, so the range test is what keeps the index within the word list
    // and off its null first slot. Value 0 writes no line, and a new cache starts at 0, so it
    // reads back the same.
    if (groupType_ == 1 || groupType_ == 2) io->writeFormattedLine("groupType %s\n", kGroupTypeWords[groupType_]);
    if (animateBy_ >= 1 && animateBy_ <= 5) io->writeFormattedLine("animateBy %s\n", kAnimateByWords[animateBy_]);
    // The getter resolves the name now, so a member renamed since it was set is written under its
    // current name. A reference that resolves to nothing writes no line.
    if (SceneMember* member = group()) writeQuotedLine(io, "group", member->name());
    if (SceneMember* member = object())
        writeReference(io, "object", member->name(), scene_->objectIndexByName(member->name()));
    if (SceneMember* member = camera())
        writeReference(io, "camera", member->name(), scene_->cameraIndexByName(member->name()));
    // Must stay after the object line: on reading, setParent compares the parent with the object
    // already set.
    if (SceneMember* member = parent())
        writeReference(io, "parent", member->name(), scene_->objectIndexByName(member->name()));
    writeVector(io, "startTranslate", start_.translate());
    writeVector(io, "startRotate", start_.rotate());
    io->writeFormattedLine("startRotateOrder %s\n", start_.rotationOrder());
    writeVector(io, "startScale", start_.scale());
    writeVector(io, "startOrigin", start_.pivot());
    writeVector(io, "tweakTranslate", tweak().translate());
    writeVector(io, "tweakRotate", tweak().rotate());
    writeVector(io, "tweakScale", tweak().scale());
    writeVector(io, "tweakOrigin", tweak().pivot());
    writeCameraLine(io, "cameraCache", cameraCache());
    io->writeFormattedLine("tweakCameraCacheUsed %d\n", tweakCameraCacheUsed_ ? 1 : 0);
    writeCameraLine(io, "tweakCameraCache", tweakCameraCache());
    io->writeFormattedLine("reverseArch %d\n", reverseArch_ ? 1 : 0);
    return 0;
}

NameTable& AnimElementCache::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

// All caches share one table, which is why the handlers receive the cache as an argument and hold
// no state themselves.
NameTable* AnimElementCache::keywordTable() {
    return &table();
}

const char* AnimElementCache::className() const {
    return "AnimElementCache";
}

namespace {

// The cast is unchecked and relies on the reference having been bound from a SceneMember pointer,
// as referTo does. A reference without a target gives null.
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

// Null gives an empty reference, which is how the setters clear one. The table is that of the
// member's own scene, not of scene_, so that the name and the table it is looked up in belong
// together.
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
    // Cleared before anything else because the root branch returns early and would otherwise keep
    // the flag of the previous parent.
    parentIsTextNull_ = false;
    // The null test matters: clearing the parent of a cache without an object would otherwise
    // match null with null and attach the element to the root. The check runs only here, so
    // setting the object afterwards does not re-examine the parent.
    if (member && member == object()) {
        parent_ = referTo(scene_->root());
        return;
    }
    parent_ = referTo(member);
    // The kind is tested before the cast, since a group or the root may be given as parent and is
    // not an Object.
    parentIsTextNull_ =
        member && member->memberKind() == kMemberObject && isTextBlockNullObject(static_cast<Object*>(member));
}

const Transform& AnimElementCache::noTweak() {
    // Its matrix is made before any cache reads it, so that reading never writes the shared transform.
    static const Transform none = [] {
        Transform t;
        t.matrix();
        return t;
    }();
    return none;
}

// Null stays null, so copying an untweaked cache allocates nothing.
std::unique_ptr<Transform> AnimElementCache::copyOfTweak(const std::unique_ptr<Transform>& tweak) {
    return tweak ? std::make_unique<Transform>(*tweak) : nullptr;
}

namespace {

// Bit for bit, so that a tweak of -0 is kept and written back as it was read.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(const Vector3& a, const Vector3& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

// Exactly what a cache without a tweak reads, down to the orders and the matrix.
bool isNoTweak(const Transform& t, const Transform& none) {
    // The orders count as well: a transform with all values at none but another rotation order is
    // a real tweak, and dropping it would lose that order.
    if (std::strcmp(t.transformOrder(), none.transformOrder()) != 0 ||
        std::strcmp(t.rotationOrder(), none.rotationOrder()) != 0)
        return false;
    if (!sameBits(t.pivot(), none.pivot()) || !sameBits(t.translate(), none.translate()) ||
        !sameBits(t.rotate(), none.rotate()) || !sameBits(t.scale(), none.scale()))
        return false;
    // The matrices come last because asking for one may mean computing it, and most differences
    // show in the vectors already.
    const Matrix4& a = t.matrix();
    const Matrix4& b = none.matrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!sameBits(a.m[r][c], b.m[r][c])) return false;
    return true;
}

} // namespace

void AnimElementCache::setTweak(const Transform& transform) {
    // Noted before any return, so every call counts as a placement change, including one that
    // stores nothing new.
    Transform::notePlacementChange();
    // The transform is the one already held, and it was found to differ from none when it was
    // stored, so nothing is left to do.
    if (&transform == tweak_.get()) return;
    // This test keeps hasTweak truthful: tweak_ is set only while the tweak differs from none. It
    // also catches noTweak() itself, which copyStateFrom passes for an untweaked cache. The reset
    // ends the life of the old transform, so don't keep a reference from tweak() across this call.
    if (isNoTweak(transform, noTweak()))
        tweak_.reset();
    else if (tweak_)
        *tweak_ = transform;
    else
        tweak_ = std::make_unique<Transform>(transform);
}

void AnimElementCache::setTweakPivot(const Vector3& pivot) {
    // None with none's pivot stays none, without building a transform to find that out.
    if (!tweak_ && sameBits(pivot, noTweak().pivot())) {
        // Still noted, so that the shortcut has the same outward effect as the full path through
        // setTweak.
        Transform::notePlacementChange();
        return;
    }
    // The pivot is changed on a copy and not in place, so that setTweak can compare the result
    // with none and drop the tweak if nothing else sets it apart.
    Transform t = tweak();
    t.setPivot(pivot);
    setTweak(t);
}

void AnimElementCache::setStartTransform(const Transform& transform) {
    // Assign before clearing: the argument may be a reference to one of this cache's own samples,
    // as firstSampleOrStart returns, and clearing first would leave it dangling.
    start_ = transform;
    samples_.clear();
}

const Transform* AnimElementCache::sampleAt(int index) const {
    if (index < 0 || index >= samples_.count()) return nullptr;
    // Points into the list itself, so it should not be kept across a call that appends to, clears
    // or replaces the samples.
    return &samples_[index];
}

void AnimElementCache::copyStateFrom(const AnimElementCache& other) {
    isInherited_ = other.isInherited_;
    isAnimated_ = other.isAnimated_;
    // Only the placement parts are assigned, as ever; a cache without placements stays without for another such.
    if (other.cameraCaches_ || cameraCaches_) {
        // Reached when either side has placements. If only this cache does, the const reads of the
        // other give the defaults, and this cache is set back to them.
        cameraCache() = other.cameraCache();
        tweakCameraCache() = other.tweakCameraCache();
    }
    tweakCameraCacheUsed_ = other.tweakCameraCacheUsed_;
    reverseArch_ = other.reverseArch_;
    groupType_ = other.groupType_;
    animateBy_ = other.animateBy_;
    // Assigned directly and not through setStartTransform, which would clear the samples that this
    // copy has to leave in place.
    start_ = other.start_;
    setTweak(other.tweak());
}

NameRef AnimElementCache::sameNameHere(const NameRef& reference, const AnimElementCache& other,
                                       NameCarry* names) const {
    // An empty reference stays empty, so no name is looked up or entered for it.
    if (reference.isEmpty()) return NameRef();
    // The carry is used only between two scenes and only if it was made for this scene's table.
    // Within one scene the last line binds the target directly, and a carry for another table
    // would yield a reference this scene cannot resolve.
    if (names != nullptr && other.scene_ != scene_ && names->target() == &scene_->nameTable())
        return names->take(reference);
    // A member of another scene is never bound into this scene's table: the name finds this scene's member.
    return NameRef(&scene_->nameTable(), reference.name(), other.scene_ == scene_ ? reference.target() : nullptr);
}

// A copy kept by an undo step, or one restored from it, reads the samples it was copied from until either side
// evaluates anew. Otherwise the list takes a copy of the whole block at once: an undo step copies every cache of
// every track, and growing the block sample by sample made that copy a string of reallocations.
void AnimElementCache::takeSamplesOf(const AnimElementCache& other) {
    // This cache's scene must not be null, whereas the other's may be.
    if (scene_->holdsUndoStep() || (other.scene_ != nullptr && other.scene_->holdsUndoStep()))
        samples_.share(other.samples_);
    else
        samples_ = other.samples_;
}

void AnimElementCache::copyFrom(const AnimElementCache& other) {
    versionMajor_ = other.versionMajor_;
    versionMinor_ = other.versionMinor_;
    parent_ = sameNameHere(other.parent_, other);
    group_ = sameNameHere(other.group_, other);
    object_ = sameNameHere(other.object_, other);
    camera_ = sameNameHere(other.camera_, other);
    copyStateFrom(other);
    // A cache that already has samples keeps them in front: 3 of its own and 5 of the other's make
    // 8. The other must be a different cache, because the loop compares with its count while this
    // list grows.
    if (samples_.isEmpty())
        takeSamplesOf(other);
    else
        for (int i = 0; i < other.samples_.count(); ++i) samples_.append(other.samples_[i]);
}

// The references are copied with their targets, and so is the flag derived from the parent, which
// is valid only because both caches belong to one scene. The path points stay as they were.
void AnimElementCache::assignFrom(const AnimElementCache& other) {
    if (&other == this) return;
    versionMajor_ = other.versionMajor_;
    versionMinor_ = other.versionMinor_;
    parent_ = other.parent_;
    group_ = other.group_;
    object_ = other.object_;
    camera_ = other.camera_;
    parentIsTextNull_ = other.parentIsTextNull_;
    copyStateFrom(other);
    samples_ = other.samples_;
}

bool AnimElementCache::adoptAnimatedFrom(const AnimElementCache& other) {
    if (isAnimated_ == other.isAnimated_) return false;
    isAnimated_ = other.isAnimated_;
    return true;
}

namespace {

// The segment's cache of a member: the one animating it as an object, else as a group.
AnimElementCache* cacheOfMember(const AnimTrackSegment* segment, const void* member) {
    // The object pass covers the whole list before the group pass starts, so an object match late
    // in the list still wins over an earlier group match.
    for (AnimElementCache* cache : segment->elementCaches())
        if (cache->object() == member) return cache;
    for (AnimElementCache* cache : segment->elementCaches())
        if (cache->group() == member) return cache;
    return nullptr;
}

const AnimGroup* groupOfNode(const AnimTrackSegment* segment, const SceneMember* node) {
    for (const AnimGroup* group : segment->groups())
        if (group->groupMember() == node) return group;
    return nullptr;
}

} // namespace

// Without a segment, or when this cache's group has no AnimGroup in it, just this cache is set.
// The explicit list takes the place of recursion, so deep nesting costs no call stack.
void AnimElementCache::setInherited(const AnimTrackSegment* segment, bool flag) {
    // Groups nested in one another down a chain; a group that lists an ancestor would lead back here, so every
    // cache is set once per call.
    DynArray<AnimElementCache*> pending;
    DynArray<AnimElementCache*> done;
    pending.append(this);
    while (!pending.isEmpty()) {
        // Takes the newest entry first. If group A lists B and C, and B lists A again, the order
        // is A, C, B, and the second A is found in done and skipped, which ends the loop.
        AnimElementCache* cache = pending[pending.count() - 1];
        pending.setCount(pending.count() - 1);
        if (done.indexOf(cache) >= 0) continue;
        done.append(cache);
        cache->isInherited_ = flag;
        SceneMember* node = cache->group();
        const AnimGroup* group = node && segment ? groupOfNode(segment, node) : nullptr;
        if (!group) continue;
        for (const NameRef& member : group->members())
            if (AnimElementCache* inner = cacheOfMember(segment, member.target())) pending.append(inner);
    }
}

Transform AnimElementCache::applyTweakTo(const Transform& t) const {
    // Starting from t keeps its transform and rotation orders; those of the tweak are not used.
    Transform result = t;
    if (versionMajor_ > 4) result.setPivot(t.pivot() + tweak().pivot());
    result.setTranslate(t.translate() + tweak().translate());
    result.setRotate(t.rotate() + tweak().rotate());
    // Scales multiply where the other parts add: a scale of 2 1 1 under a tweak of 1.5 1 1 gives 3
    // 1 1, while a translation of 1 0 0 with a tweak of 0 2 0 gives 1 2 0.
    const Vector3& s = tweak().scale();
    result.setScale(Vector3{t.scale().x * s.x, t.scale().y * s.y, t.scale().z * s.z});
    return result;
}

// The counterpart of applyTweakTo. As the pivot is taken out at any version but added only above
// 4, the two cancel out in older data just while the tweak's pivot is zero, which is what
// readTweakOrigin makes it.
Transform AnimElementCache::removeTweakFrom(const Transform& t) const {
    return transformDifference(t, tweak());
}

// The reference leads into the cache, to the start or the first sample, so copy the transform
// before changing either.
const Transform& AnimElementCache::firstSampleOrStart() const {
    return samples_.isEmpty() ? start_ : samples_[0];
}

const Transform* AnimElementCache::lastSample() const {
    return samples_.isEmpty() ? nullptr : &samples_[samples_.count() - 1];
}
