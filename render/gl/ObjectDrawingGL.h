// Drawing one object of a scene in an OpenGL view: its display mesh batch by batch with the
// state of its applied materials, the special material styles (Matte, ShadowCatcher, Wireframe,
// HiddenLine), front and back faces in two passes where the object asks for them, stipples for
// partly opaque and ghosted objects, and wire outlines in wire mode.
#pragma once

#include <cstdint>

#include "platform/gl/OpenGL.h"
#include "render/gl/MaterialStateGL.h"

class Object;
class ObjectTextureRun;
class PackedObjDB;
class ViewDisplayState;
struct DisplayBatchList;

// Pass types of the scene draw.
enum GLDrawPass { kHiddenLinePass = 1, kOpaquePass = 2, kTransparentPass = 3, kReflectionPass = 4 };

// glDrawElements with the OpenGL mode of a batch kind (0 faces, 1 line loop).
void glDrawElementsOfKind(int kind, int count, GLenum indexType, const void* indices);
// The batch loop: every batch of the kind, item by item of its material stacks, with the
// callback run whenever the material item changes. Returns how many batches were drawn.
int glDrawObjectBatches(const ViewDisplayState& state, Object& object, const PackedObjDB& mesh,
                        const DisplayBatchList& batches, int passType, int kind, MaterialCallbackRecord& record,
                        MaterialCallback callback);
// One object in one pass. The depth offset separates flat objects of the 2D editor; ambient is
// the sum of the scene's ambient lights (null without any); needsReflection, when given, is set
// when some material of the object asks for the reflection pass. Leaves the OpenGL state as it
// found it. A pass that draws objects one after the other hands its run of objects showing one texture
// (ObjectTextureRun.h), which the object's first material tells what it chose; an object that draws its faces with
// one lit, textured material of the run's texture draws under the look the run holds for it.
void glDrawObject(Object& object, const ViewDisplayState& state, int depthOffset, const RGBAColor* ambient,
                  int passType, uint8_t* needsReflection, ObjectTextureRun* textureRun = nullptr);
// The sphere-mapped reflection pass of one object, over the depth its opaque pass left.
void glDrawObjectReflection(Object& object, const ViewDisplayState& state, int depthOffset);
// The reflection pass's state around the batch loop.
void glDrawReflectionBatches(const PackedObjDB& mesh, const DisplayBatchList& batches, Object& object,
                             const ViewDisplayState& state);
