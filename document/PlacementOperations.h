#pragma once

#include "foundation/DynArray.h"

class AString;
class Object;
class SceneMember;
class SceneX;

// Whole-scene placement operations the object manager and the track manager's sets mode share.

// Moves the objects (with their children) so that the centre of their combined bounds lies on the origin, each
// keeping its parent; with keepDepth the centre's depth is left alone.
void centreObjectsOnOrigin(const DynArray<Object*>& objects, bool keepDepth);

// The group objects of the sets mode are named by the prefix and their set number.
constexpr const char* kGroupSetPrefix = "|VELL_GROUP";
constexpr int kGroupSetCount = 8;
// "Default Set" for 0, else "Set <index>".
AString& setGroupName(int index, AString& out);
// The set's group object, named as above, else by the prefix and the index; null for an index out of range or no
// such object.
Object* findSetGroup(SceneX* scene, int index);
// The set's group object (named as above, else by the prefix and the index) re-centres its pivot on its children: 0, or -1 for an index out of range or no such
// object.
int recentreSetGroup(SceneX* scene, int index);
// Makes the set current: its group object becomes the selection. 0, or -1 for a number out of range or no such
// set.
int selectViewSet(SceneX* scene, int number);
// The number after the prefix, as "%d" reads it; 0 when the name is shorter than the prefix or holds no number.
// The prefix itself is not compared.
int groupSetNumber(const char* name);
bool isGroupSetName(const char* name);

bool isObjectMember(SceneMember* member);
// An object of class "ObjectT", or an "ObjectX" whose extrusion is neither the long nor the noodle kind.
bool isPlainExtrusion(SceneMember* member);
