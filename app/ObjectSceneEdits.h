#pragma once

#include "foundation/DynArray.h"
#include "foundation/Vector3.h"

class DAGNode;
class ObjectXStyle;
class SceneMember;
class SceneX;

// Small pieces the object manager's edits share.

// The scene's selected members, in selection order.
void collectSelection(SceneX* scene, DynArray<SceneMember*>& out);
// The selected members, then the selected objects' descendants that the walk yields, then the styles of the
// extruded objects among them: what an edit of the selection's objects and their styles records.
void collectSelectionWithStyles(SceneX* scene, DynArray<SceneMember*>& out);
// The extruded objects of the members (descending into groups) followed by their styles.
void collectExtrudedObjectsWithStyles(const DynArray<SceneMember*>& members, DynArray<SceneMember*>& out);
// Every track of the application's track manager followed by what collectSelectionWithStyles lists: what edits
// that move objects record.
void collectTracksAndSelection(SceneX* scene, DynArray<SceneMember*>& out);
// The style's geometry is built again from its settings at the next evaluation.
void markStyleForUpdate(ObjectXStyle* style);
// The name unchanged when the scene holds no member of it, else made unique (the number after the last '.').
void freeMemberName(SceneX* scene, const char* base, char (&out)[256]);
// The pivot of the node's transform carried through its world matrix.
Vector3 worldPivot(DAGNode* node);
// Adds the difference between the point and the world pivot to the node's translation.
void moveWorldPivotTo(DAGNode* node, const Vector3& point);
