#pragma once

class SceneMember;
class SceneX;

// The one road by which a member reaches another scene. Copy modes:
//   0 copy into the target's member of the same name (value copy), else a new member taking the source's name;
//   1 reuse the target's member of the same name untouched, else a new member under a free name;
//   2, 3, 5 always a new member under a free name (what linked members do is the class's own);
//   4 as 0, but into an existing member with the class's replacement copy.
// Library profiles and the two default members are shared, never duplicated: they always copy in mode 1.
enum CopyMode { kCopyInto = 0, kCopyReuse = 1, kCopyNew = 2, kCopyNewLinked = 3, kCopyReplace = 4, kCopyUnique = 5 };

// The member in the target scene, or null for a mode outside 0..5, a class that is not copied ("Group",
// "Gradient", unknown classes) or a cluster that is no flag. A member of another class that holds the name is
// left alone: the copy gets a free name instead. With wantedName the copy is renamed (renameToWanted).
SceneMember* copyMemberIntoScene(SceneX* target, SceneMember* source, int mode, const char* wantedName);

// What becomes of the source when a member reaches another scene: it stays whole (a copy), or it is about to be
// destroyed and gives up what can be handed over (a material's channels) instead of having it cloned.
enum class MemberHandover { kCopy, kMove };
// copyMemberIntoScene with the handover; the result is the same member a copy would give.
SceneMember* handMemberToScene(SceneX* target, SceneMember* source, int mode, const char* wantedName,
                               MemberHandover handover);

// Gives a copied member a wanted name: the name itself when it is free, nothing when the member already has it
// or a numbered variant of it ("wanted.2"), else a free variant of it.
void renameToWanted(SceneX* scene, SceneMember* member, const char* wantedName);

// The older, mode-less copy several managers use (applying an object style among them): the member bound to the
// name when the target's name table has it (null for a name without member), else a new member of the source's
// class under that name ("Group" makes an empty group); null for "Gradient" and classes not copied.
SceneMember* copyMemberByClass(SceneX* target, SceneMember* source, const char* name);
// copyMemberByClass under the source's own name.
SceneMember* copyMemberByOwnName(SceneX* target, SceneMember* source);

// Whether the member is one the scenes share rather than copy.
bool isSharedMember(SceneMember* member);

// Copies of nodes come into a scene under its root: each node of `to` that has a namesake in `from` goes under the
// namesake's parent, when `to` holds a node of that name, keeping the namesake's local placement.
void copyParentLinks(SceneX* from, SceneX* to);
