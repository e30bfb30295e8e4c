#pragma once

#include <functional>

class SceneMember;
class SceneX;

// Answers to a name clash while members are merged into a scene; kClashForAll added to one of the three makes it
// the answer to every further clash of the merge, without asking again.
enum ClashAnswer { kClashIgnoreNew = 1, kClashReplaceOld = 2, kClashRenameNew = 4, kClashForAll = 0x10 };

// Asked (existing member, incoming member) on a clash of two members of the same class; both null when a text
// block arrives: answering kClashRenameNew then keeps the target's glyphs of a block of that name.
using ClashQuestion = std::function<int(SceneMember* existing, SceneMember* incoming)>;

// Imports one member of the source scene into the target, resolving a clash of names by the flags carried from
// the member before (or the question, or renaming). Answers the flags to carry to the next member.
int importMember(SceneX* target, SceneX* source, const ClashQuestion& ask, SceneMember* member, int flags, bool unique);

// Merges every member of the source into the target, kind by kind (timing, text blocks, cameras, lights, image
// files, image maps, materials, profiles, object styles, objects, tracks). A source with tracks replaces all
// of the target's. With a preferred scene, its member of a name is imported in place of the source's. Answers
// the last answer carried.
int mergeScene(SceneX* target, SceneX* source, const ClashQuestion& ask, SceneX* preferred, bool unique);

// Renames the source's members whose names the target holds, before the source is merged into it: text blocks
// and every other member get names free in both scenes, and glyph objects names made from their block's.
void prepareSceneForMerge(SceneX* source, SceneX* target);
