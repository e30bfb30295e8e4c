// An element group of a segment: its members by name and its keyword lines.
#include "animation/AnimGroup.h"

#include <cstdlib>
#include <cstring>

#include "animation/PresetMembers.h"
#include "animation/QuotedLine.h"
#include "animation/ValueReads.h"
#include "foundation/CommandIO.h"
#include "scene/Group.h"
#include "scene/Object.h"
#include "scene/SceneX.h"

namespace {

AnimGroup* asGroup(CommandEnabler* object) {
    return static_cast<AnimGroup*>(object);
}

// An unknown name creates a group only when the reader asks for missing references to be made;
// otherwise the line is passed over and the earlier reference stays. Only a failed read answers
// -1.
int readGroupName(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    const NameRead read = readNameField(io, "groupName", name);
    if (read == NameRead::Failed) return -1;
    if (read == NameRead::Skipped) return 0;
    AnimGroup* group = asGroup(object);
    SceneMember* member = group->scene()->findGroup(name);
    if (!member && io->createMissingReferences()) member = groupOrNew(group->scene(), name);
    if (member) group->setGroupMember(member);
    return 0;
}

int readGroupType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) return -1;
    // Only the exact word "hard" gives a hard group; any other token means soft and is no error.
    asGroup(object)->setGroupType(std::strcmp(token, "hard") == 0 ? AnimGroup::kHard : AnimGroup::kSoft);
    return 0;
}

int readAutoGroup(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    asGroup(object)->setAutoGroup(value != 0);
    return 0;
}

int readGroupObject(CommandIO* io, CommandEnabler* object) {
    char name[kNameFieldSize];
    const NameRead read = readNameField(io, "groupObject", name);
    if (read == NameRead::Failed) return -1;
    if (read == NameRead::Skipped) return 0;
    AnimGroup* group = asGroup(object);
    SceneMember* member = group->scene()->findObject(name);
    if (!member && io->createMissingReferences()) member = objectOrPlaceholder(group->scene(), name);
    // The answer of addMember is ignored, so a line that repeats an object adds nothing and does
    // not stop the reading.
    if (member) group->addMember(member);
    return 0;
}

void fillKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "groupName", readGroupName);
    CommandEnabler::registerKeywordIn(table, "groupType", readGroupType);
    CommandEnabler::registerKeywordIn(table, "autoGroup", readAutoGroup);
    CommandEnabler::registerKeywordIn(table, "groupObject", readGroupObject);
    CommandEnabler::registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

// Whether the text is a whole decimal number, and which.
bool decimalIndex(const char* text, long* value) {
    // Without this test an empty name would pass the digit loop and count as index 0.
    if (!*text) return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    // Nine digits reach at most 999999999, which fits a 32-bit long and the cast to int in
    // membersFromIndexes. Leading zeros count towards the nine.
    if (std::strlen(text) > 9) return false;
    *value = std::strtol(text, nullptr, 10);
    return true;
}

} // namespace

// A null name is treated as an empty one. The reference gets both the name and the member found or
// made for it.
AnimGroup::AnimGroup(SceneX* scene, const char* groupName, int groupType) : scene_(scene), groupType_(groupType) {
    SceneMember* member = groupOrNew(scene, groupName ? groupName : "");
    group_ = NameRef(&scene->nameTable(), groupName ? groupName : "", member);
}

AnimGroup::~AnimGroup() = default;

const char* AnimGroup::className() const {
    return "AnimGroup";
}

NameTable& AnimGroup::table() {
    static KeywordTable keywords(fillKeywords);
    return *keywords.table();
}

NameTable* AnimGroup::keywordTable() {
    return &table();
}

// The member's name is read here, so it must not be null. The parameter type turns a Group pointer
// into a SceneMember pointer before it is stored, which is what the cast in groupMember expects
// back.
NameRef AnimGroup::referTo(SceneMember* member) const {
    return NameRef(&scene_->nameTable(), member->name(), member);
}

SceneMember* AnimGroup::groupMember() const {
    return static_cast<SceneMember*>(group_.target());
}

// Null drops the name along with the member, so a later ensureGroupMember works from an empty
// name.
void AnimGroup::setGroupMember(SceneMember* member) {
    group_ = member ? referTo(member) : NameRef();
}

void AnimGroup::ensureGroupMember() {
    if (groupMember()) return;
    const char* name = group_.isEmpty() ? "" : group_.name();
    if (Group* group = groupOrNew(scene_, name)) group_ = referTo(group);
}

// Compares resolved targets, not names, so an entry that resolves to nothing never matches. The
// index is set to -1 first and then to the first match.
bool AnimGroup::contains(SceneMember* member, int* index) const {
    if (index) *index = -1;
    if (!member) return false;
    for (int i = 0; i < members_.count(); ++i) {
        if (members_[i].target() != member) continue;
        if (index) *index = i;
        return true;
    }
    return false;
}

// Nulls are kept so that entry i of the list is entry i of members_. Passing the list back through
// setMembers would drop them.
void AnimGroup::memberList(DynArray<SceneMember*>& out) const {
    out.freeStorage();
    for (const NameRef& entry : members_) out.append(static_cast<SceneMember*>(entry.target()));
}

// Null is refused with -1 as well.
int AnimGroup::addMember(SceneMember* member) {
    if (!member || contains(member)) return -1;
    members_.append(referTo(member));
    return 0;
}

// Skips nulls but, unlike addMember, does not look for duplicates: a member listed twice is stored
// twice.
void AnimGroup::addMembers(const DynArray<SceneMember*>& list) {
    for (SceneMember* member : list)
        if (member) members_.append(referTo(member));
}

void AnimGroup::setMembers(const DynArray<SceneMember*>& list) {
    members_.freeStorage();
    addMembers(list);
}

void AnimGroup::removeMembers(const DynArray<SceneMember*>& list) {
    // From the end, so that a removal shifts only entries already visited. Taking B out of A, B,
    // B, C removes index 2, then index 1, and leaves A, C.
    for (int i = members_.count() - 1; i >= 0; --i) {
        void* target = members_[i].target();
        for (SceneMember* member : list) {
            // The null test keeps unresolved entries: their target is null and would otherwise
            // match a null in the list.
            if (member && member == target) {
                members_.removeAt(i, 1);
                break;
            }
        }
    }
}

void AnimGroup::membersFromIndexes(DynArray<Object*>& out) const {
    out.freeStorage();
    for (const NameRef& entry : members_) {
        long index = 0;
        // Skips names that are not plain digits, "-1" among them, and indexes past the end: with
        // 12 objects, "11" is the last one accepted.
        if (!decimalIndex(entry.name(), &index) || index >= scene_->objectCount()) continue;
        if (Object* object = scene_->objectAt(static_cast<int>(index))) out.append(object);
    }
}

void AnimGroup::assign(const AnimGroup& other) {
    // Needed because members_ is emptied below before other.members_ is read; assigning a group to
    // itself would lose its members.
    if (&other == this) return;
    NameTable* names = &scene_->nameTable();
    // Within one scene the reference is copied. In another scene a free name gets a new group,
    // while a name already in use is only referred to.
    if (SceneMember* otherGroup = other.groupMember()) {
        const char* name = otherGroup->name();
        if (other.scene_ == scene_)
            group_ = other.group_;
        else if (nameIsFree(scene_, name))
            group_ = NameRef(names, name, groupOrNew(scene_, name));
        else
            group_ = NameRef(names, name);
    } else {
        // The other group's reference resolves to nothing, so only its name is carried over and no
        // group is made.
        group_ = NameRef(names, other.group_.name());
    }
    members_.freeStorage();
    // By name and in order, so entries that do not resolve in this scene keep their place.
    for (const NameRef& entry : other.members_) members_.append(NameRef(names, entry.name()));
    groupType_ = other.groupType_;
}

int AnimGroup::writeBody(CommandIO* io) {
    writeQuotedLine(io, "groupName", group_.name());
    io->writeFormattedLine("groupType \"%s\"\n", groupType_ != 0 ? "hard" : "soft");
    io->writeFormattedLine("autoGroup %d\n", autoGroup_ ? 1 : 0);
    for (const NameRef& entry : members_) {
        // In this mode members are written by their place in the scene's object list, the form
        // membersFromIndexes turns back into objects; otherwise they are written by name.
        if (io->createMissingReferences()) {
            io->writeFormattedLine("groupObject \"%d\"\n", scene_->objectIndexByName(entry.name()));
            continue;
        }
        writeQuotedLine(io, "groupObject", entry.name());
    }
    return 0;
}
