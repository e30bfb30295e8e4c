// Marking and purging of SceneX: members refer to each other by name and nothing counts those references, so
// the scene finds what is in use by clearing every mark and marking from chosen roots.
#include "scene/Object.h"
#include "scene/ObjectC.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneX.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isBuiltInName(SceneMember* member) {
    return member->name()[0] == '|';
}

// Whether the sweep deletes a member of this class (members of other classes are only taken off the list).
bool sweepDeletes(const char* className) {
    switch (className[0]) {
    case 'A': return std::strcmp(className, "AnimGlobals") == 0 || std::strcmp(className, "AnimTrack") == 0;
    case 'C':
    case 'L':
    case 'M': return true;
    case 'G': return std::strcmp(className, "Gradient") != 0;
    case 'I': return std::strcmp(className, "ImageMap") == 0 || std::strcmp(className, "ImageFile") == 0;
    case 'O':
        return std::strcmp(className, "ObjectXStyle") == 0 || std::strcmp(className, "ObjectX") == 0 ||
               std::strcmp(className, "ObjectP") == 0 || startsWith(className, "ObjectC");
    case 'P': {
        if (std::strlen(className) < 8) return false;
        char c = className[7];
        return c == 'I' || c == 'L' || c == 'M' || c == 'T';
    }
    case 'T': return std::strcmp(className, "TextBlock") == 0;
    default: return false;
    }
}

} // namespace

void SceneX::clearMarks() {
    DynArray<SceneMember*>* lists[kListCount];
    allLists(lists);
    for (DynArray<SceneMember*>* list : lists) {
        for (int i = 0; i < list->count(); ++i) (*list)[i]->setMark(0);
    }
}

void SceneX::markKept() {
    DynArray<SceneMember*>* lists[kListCount];
    allLists(lists);
    for (DynArray<SceneMember*>* list : lists) {
        for (int i = 0; i < list->count(); ++i) {
            SceneMember* member = (*list)[i];
            if (isBuiltInName(member) || member->keep()) member->markUsed();
        }
    }
}

void SceneX::markList(DynArray<SceneMember*>& list) {
    for (int i = 0; i < list.count(); ++i) list[i]->markUsed();
}

void SceneX::markInUse(int flags) {
    clearMarks();
    markKept();
    if (flags & 1) {
        markList(objects_);
        markList(profiles_);
        markList(tracks_);
        markList(textBlocks_);
    }
    markList(groups_);
    markList(cameras_);
    markList(lights_);
    if (SceneMember* material = findMaterial("defaultMtl")) material->markUsed();
    if (SceneMember* style = findObjectStyle("defaultObjXStyle")) style->markUsed();
    if (SceneMember* map = findImageMap("defaultBGImageMap")) map->markUsed();
}

void SceneX::purgeUnused(int flags, bool markKeptFirst) {
    clearMarks();
    if (markKeptFirst) markKept();
    if (flags & 4) markList(materials_);
    if (flags & 2) markList(objectStyles_);
    if (flags & 1) {
        markList(objects_);
        markList(tracks_);
    }
    sweepList(objects_);
    sweepList(objectStyles_);
    sweepList(materials_);
    sweepList(imageFiles_);
    sweepList(imageMaps_);
    sweepList(profiles_);
}

void SceneX::sweepList(DynArray<SceneMember*>& list) {
    // One pass moves the unmarked members that are deleted to the end, in their order, and drops those that are
    // only taken off the list; they are then deleted from the last, each taking itself off the end of the list.
    // Deleting in place would shift the list once per member.
    auto swept = [](SceneMember* member) { return !isBuiltInName(member) && member->mark() == 0; };
    DynArray<SceneMember*> doomed;
    int kept = 0;
    for (int i = 0; i < list.count(); ++i) {
        SceneMember* member = list[i];
        if (!swept(member))
            list[kept++] = member;
        else if (sweepDeletes(member->className()))
            doomed.append(member);
    }
    list.setCount(kept);
    for (int i = 0; i < doomed.count(); ++i) list.append(doomed[i]);
    // A destructor may take other members with it (a cluster its members); the list is read again each time.
    while (list.count() > 0) {
        SceneMember* last = list[list.count() - 1];
        if (!swept(last)) break;
        const int before = list.count();
        delete last;
        if (list.count() == before) list.setCount(before - 1);
    }
    list.reserve(list.count());
}

bool SceneX::isNeeded(SceneMember* member) {
    clearMarks();
    markKept();
    const char* className = member->className();
    switch (className[0]) {
    case 'A': return std::strcmp(className, "AnimTrack") == 0;
    case 'I': markList(materials_); return member->mark() != 0;
    case 'M':
    case 'P':
        markList(objects_);
        markList(objectStyles_);
        return member->mark() != 0;
    case 'O':
        if (std::strcmp(className, "ObjectXStyle") != 0) return true;
        markList(objects_);
        return member->mark() != 0;
    case 'C':
    case 'G':
    case 'L':
    case 'T': return true;
    default: return false;
    }
}

void SceneX::setObjectMarks(uint8_t value) {
    for (int i = 0; i < objects_.count(); ++i) {
        objects_[i]->setExportMark(value);
        objects_[i]->setMark(value);
    }
}

void SceneX::setTrackMarks(uint8_t value) {
    for (int i = 0; i < tracks_.count(); ++i) {
        tracks_[i]->setExportMark(value);
        tracks_[i]->setMark(value);
    }
}

void SceneX::setTextBlockMarks(uint8_t value) {
    for (int i = 0; i < textBlocks_.count(); ++i) {
        textBlocks_[i]->setExportMark(value);
        textBlocks_[i]->setMark(value);
    }
}

void SceneX::destroyMember(SceneMember* member) {
    if (member == nullptr) return;
    const char* className = member->className();
    switch (member->memberKind()) {
    case kMemberObject:
        if (std::strcmp(className, "ObjectX") == 0 || std::strcmp(className, "ObjectP") == 0 ||
            startsWith(className, "ObjectC")) {
            delete member;
        }
        break;
    case kMemberLight:
    case kMemberCamera:
    case kMemberGroup:
    case kMemberTrack:
    case kMemberTextBlock: delete member; break;
    case kMemberProfile:
        if (std::strcmp(className, "ProfileI") == 0 || std::strcmp(className, "ProfileM") == 0 ||
            std::strcmp(className, "ProfileL") == 0 || std::strcmp(className, "ProfileT") == 0) {
            delete member;
        }
        break;
    default: break;
    }
}

void SceneX::keepOnlyObjects(DynArray<SceneMember*>& keep) {
    // The names are taken first: a listed member may be destroyed on the way.
    std::unordered_set<std::string> keptNames;
    for (int k = 0; k < keep.count(); ++k) keptNames.insert(keep[k]->name());
    // A cluster owns its members: one that holds a kept object stays, or destroying it would take the kept
    // object along. Repeated until nothing changes, for clusters inside clusters.
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < objects_.count(); ++i) {
            Object* object = objectAt(i);
            if (object->classCode() != 3 || keptNames.count(object->name()) != 0) continue;
            DynArray<NameRef>& members = static_cast<ObjectC*>(object)->clusterLink();
            for (int m = 0; m < members.count(); ++m) {
                if (members[m].target() != nullptr && keptNames.count(members[m].name()) != 0) {
                    keptNames.insert(object->name());
                    grew = true;
                    break;
                }
            }
        }
    }
    for (int i = objects_.count() - 1; i >= 0; --i) {
        if (i >= objects_.count()) continue;
        SceneMember* object = objects_[i];
        if (keptNames.count(object->name()) != 0) continue;
        // A glyph takes its character out of the text block; the glyphs after it move up one character, and a
        // block left without characters goes too.
        auto* glyph = static_cast<Object*>(object);
        SceneTextBlock* block = nullptr;
        if (glyph->getGlyphTextBlock(&block) && block) {
            const int removed = glyph->glyphCharIndex();
            if (block->removeCharacter(removed)) {
                destroyMember(block);
            } else {
                for (int k = 0; k < objects_.count(); ++k) {
                    auto* other = static_cast<Object*>(objects_[k]);
                    SceneTextBlock* otherBlock = nullptr;
                    if (other == glyph || !other->getGlyphTextBlock(&otherBlock) || otherBlock != block) continue;
                    if (other->glyphCharIndex() > removed) other->setGlyphCharIndex(other->glyphCharIndex() - 1);
                }
            }
        }
        destroyMember(object);
    }
    purgeUnused(1, true);
    markInUse(1);
    keep.clear();
}
