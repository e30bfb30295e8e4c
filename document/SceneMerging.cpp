// Merging one scene into another with the answers to name clashes, and preparing a scene for a merge.
#include "document/SceneMerging.h"

#include "document/MemberCopying.h"
#include "foundation/DynArray.h"
#include "scene/MemberKind.h"
#include "scene/Object.h"
#include "scene/SceneTextBlock.h"
#include "scene/SceneTiming.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Looks at the name alone, whatever the class: a light called "Key" also blocks a material called
// "Key".
bool isBoundIn(SceneX* scene, const char* name) {
    return scene->findMember(name) != nullptr;
}

// A name free in both scenes, made from the base.
void freeNameFrom(SceneX* scene, SceneX* other, const char* base, char (&out)[256]) {
    // makeUniqueName edits the buffer in place, so the base is copied first, cut to 255 characters
    // if longer.
    std::snprintf(out, sizeof out, "%s", base);
    scene->makeUniqueName(other, out);
}

// The member to import: the preferred scene's member of the name when it has one.
SceneMember* preferredOf(SceneX* preferred, SceneMember* member) {
    // A member of the same name but another class is not taken, so a material is never swapped for
    // a light.
    if (preferred == nullptr) return member;
    SceneMember* replacement = preferred->findMember(member->name());
    return replacement != nullptr && std::strcmp(replacement->className(), member->className()) == 0 ? replacement
                                                                                                     : member;
}

// Snapshots the list first: importing may add to the source's lists (a glyph's copy is made in its own scene).
std::vector<SceneMember*> snapshot(DynArray<SceneMember*>* list) {
    // A null list gives an empty result, so callers need not test for kinds without a list.
    std::vector<SceneMember*> members;
    for (int i = 0; list != nullptr && i < list->count(); ++i) members.push_back((*list)[i]);
    return members;
}

void deleteGlyphsOfBlock(SceneX* target, const char* blockName) {
    // Runs from the end because destroying an object shortens the list: removing index 3 leaves 0
    // to 2 where they were.
    for (int i = target->objectCount() - 1; i >= 0; --i) {
        Object* object = target->objectAt(i);
        SceneTextBlock* block = nullptr;
        if (object->getGlyphTextBlock(&block) && block != nullptr &&
            std::strcmp(static_cast<SceneMember*>(block)->name(), blockName) == 0)
            target->destroyMember(object);
    }
}

// Hands the flags from each member to the next, so a "for all" answer given early in the list
// settles the later clashes.
int mergeList(SceneX* target, SceneX* source, const ClashQuestion& ask, SceneX* preferred, bool unique, int kind,
              int answer) {
    for (SceneMember* member : snapshot(source->listForKind(kind)))
        answer = importMember(target, source, ask, preferredOf(preferred, member), answer, unique);
    return answer;
}

} // namespace

int importMember(SceneX* target, SceneX* source, const ClashQuestion& ask, SceneMember* member, int flags,
                 bool unique) {
    const int newMode = unique ? kCopyUnique : kCopyNewLinked;
    // Shared members skip the name check and the question: they are copied in reuse mode and the
    // carried flags stay as they are.
    if (isSharedMember(member)) {
        copyMemberIntoScene(target, member, kCopyReuse, nullptr);
        return flags;
    }
    SceneMember* existing = target->findMember(member->name());
    if (existing == nullptr) {
        copyMemberIntoScene(target, member, newMode, nullptr);
        return flags;
    }
    const bool sameClass = std::strcmp(existing->className(), member->className()) == 0;
    int answer;
    // A standing "for all" answer wins over asking. Without one, two members of different classes,
    // or a merge with no question to ask, fall back to renaming the newcomer.
    if (sameClass && (flags & kClashForAll) == 0 && ask)
        answer = ask(existing, member);
    else
        answer = (flags & kClashForAll) != 0 ? flags : kClashRenameNew;
    // The "for all" bit is masked off to find the action: 0x12 gives 2, replace the old member.
    switch (answer & ~kClashForAll) {
    case kClashReplaceOld:
        // Only a member of the same class can take the incoming values; another class keeps its name.
        copyMemberIntoScene(target, member, sameClass ? kCopyReplace : newMode, nullptr);
        break;
    case kClashRenameNew: {
        char name[256];
        freeNameFrom(target, source, member->name(), name);
        // The incoming member itself is renamed in its own scene, not just the copy, so the merge
        // changes the scene it came from. This is why the name must be free in both scenes.
        member->rename(name);
        copyMemberIntoScene(target, member, newMode, nullptr);
        break;
    }
    // kClashIgnoreNew ends here: nothing is copied and the target's member stays.
    default: break;
    }
    // Only a "for all" answer is carried on. If the question answers 0x12, the next clash is
    // replaced without asking; if it answers 2, the old flags return and the next clash asks
    // again.
    return (answer & kClashForAll) != 0 ? answer : flags;
}

int mergeScene(SceneX* target, SceneX* source, const ClashQuestion& ask, SceneX* preferred, bool unique) {
    // Zero means no standing answer, so the first clash between members of one class is put to the
    // question.
    int answer = 0;
    // Timing always replaces without a question, through the flags passed in. The result is
    // dropped on purpose, since otherwise "replace all" would carry over to every member that
    // follows.
    if (source->timing() != nullptr && source->timing()->isModified())
        importMember(target, source, ask, source->timing(), kClashReplaceOld | kClashForAll, unique);
    for (SceneMember* member : snapshot(source->listForKind(kMemberTextBlock))) {
        target->clearSelection(false);
        // The target's glyphs go unless the question answers exactly kClashRenameNew; with no
        // question they go too. This answer is separate from the clash answer carried between
        // members.
        if (!(ask && ask(nullptr, nullptr) == kClashRenameNew)) deleteGlyphsOfBlock(target, member->name());
        answer = importMember(target, source, ask, preferredOf(preferred, member), answer, unique);
    }
    // One answer runs through all these kinds, so "rename all" chosen for a camera also decides
    // for objects and, below, for tracks.
    for (int kind : {kMemberCamera, kMemberLight, kMemberImageFile, kMemberImageMap, kMemberMaterial, kMemberProfile,
                     kMemberObjectStyle, kMemberObject})
        answer = mergeList(target, source, ask, preferred, unique, kind, answer);
    // Tracks are swapped as a whole, and a source without tracks leaves the target's alone. The
    // list comes from the preferred scene when there is one, so mergeList gets no preferred scene
    // to look names up in again.
    if (source->trackCount() > 0) {
        while (target->trackCount() > 0) target->destroyMember(target->trackAt(target->trackCount() - 1));
        answer =
            mergeList(target, preferred != nullptr ? preferred : source, ask, nullptr, unique, kMemberTrack, answer);
    }
    return answer;
}

void prepareSceneForMerge(SceneX* source, SceneX* target) {
    char name[256];
    for (int i = 0; i < source->textBlockCount(); ++i) {
        SceneTextBlock* block = source->textBlockAt(i);
        // The list can hold blocks of other kinds, and the cast below is valid only for this one.
        if (static_cast<SceneMember*>(block)->memberKind() != kMemberTextBlock) continue;
        auto* textBlock = static_cast<TextBlock*>(block);
        if (!isBoundIn(target, textBlock->officialName())) continue;
        freeNameFrom(target, source, textBlock->officialName(), name);
        textBlock->setOfficialNameAndRename(name);
    }
    // Runs after the text blocks are renamed, because glyph names are built from the block's
    // current name. The part from the first space on is kept: with the block now "Logo2", the
    // object "Logo 3" becomes "Logo2 3". A name without a space gets "?" after the block's name.
    for (int i = 0; i < source->objectCount(); ++i) {
        Object* object = source->objectAt(i);
        SceneTextBlock* block = nullptr;
        if (std::strcmp(object->className(), "ObjectX") != 0 || !object->getGlyphTextBlock(&block) || block == nullptr)
            continue;
        const char* space = std::strchr(object->name(), ' ');
        std::snprintf(name, sizeof name, "%s%s", static_cast<SceneMember*>(block)->name(), space ? space : "?");
        if (std::strcmp(name, object->name()) != 0) object->rename(name);
    }
    // Text blocks are absent because the first loop has dealt with them.
    for (int kind : {kMemberCamera, kMemberLight, kMemberImageFile, kMemberImageMap, kMemberMaterial, kMemberProfile,
                     kMemberObjectStyle, kMemberObject, kMemberTrack}) {
        for (SceneMember* member : snapshot(source->listForKind(kind))) {
            // Shared members keep their names, since importMember reuses them instead of treating
            // the name as a clash.
            if (isSharedMember(member) || !isBoundIn(target, member->name())) continue;
            // Glyph objects are passed over even when their name is taken, as a fresh name would
            // no longer follow from their block's.
            if (kind == kMemberObject) {
                SceneTextBlock* block = nullptr;
                if (static_cast<Object*>(member)->getGlyphTextBlock(&block) && block != nullptr) continue;
            }
            freeNameFrom(target, source, member->name(), name);
            member->rename(name);
        }
    }
}
