// Drawing one object of a scene in an OpenGL view.
#include "render/gl/ObjectDrawingGL.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "extrude/ObjectX.h"
#include "extrude/Profile.h"
#include "extrude/ProfileGeometry.h"
#include "geometry/PackedObjDB.h"
#include "platform/gl/OpenGL.h"
#include "geometry/DisplayBatches.h"
#include "render/gl/CurveMarksGL.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/OutlineEdgesGL.h"
#include "render/gl/ObjectTextureRun.h"
#include "render/gl/PolygonStipples.h"
#include "render/gl/TexturedLook.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/DisplayGeometry.h"
#include "scene/MaterialStack.h"
#include "scene/MaterialStackItem.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

namespace {

// Object flags that choose which sides of the faces draw and with which material stacks. With
// kTwoPassFaces, the front faces go first with the front stacks and the back faces second with the
// back stacks; kCullFront then skips the first pass and kCullBack the second.
constexpr uint32_t kTwoPassFaces = 1;
constexpr uint32_t kCullFront = 2;
constexpr uint32_t kCullBack = 4;
// With a repeat factor of 1, every other pixel along a line is left out.
constexpr GLushort kGhostLinePattern = 0xAAAA;
const GLenum kBatchModes[2] = {GL_TRIANGLES, GL_LINE_LOOP};

// The 2D editor is tested first, so it keeps variant 2 even when the state also asks for final
// output.
int drawVariant(const ViewDisplayState& state) {
    return state.editor2DMode ? 2 : (state.finalOutput ? 1 : 0);
}

// The object's own opacity counts only in final output, outside the hidden-line pass. A preview
// gets 1.0 here, so an object at 0.5 stays in the opaque pass and opacityStippled() shows its
// opacity instead.
double passOpacity(Object& object, const ViewDisplayState& state, int passType) {
    if (state.editor2DMode) return object.isSelected() ? state.editorSelectedOpacity : state.editorOpacity;
    if (passType != kHiddenLinePass && state.finalOutput) return object.opacity();
    return 1.0;
}

// The largest item count over the stacks of both sides, which bounds the layers of the batch loop.
// Stacks of 1 and 3 items give 3; without any stacks it is still 1.
int itemCount(Object& object) {
    int most = 1;
    for (bool front : {true, false}) {
        DynArray<MaterialStack>& stacks = object.materialStacks(front);
        for (int i = 0; i < stacks.count(); ++i) most = std::max(most, stacks[i].count());
    }
    return most;
}

// A slot outside the side's stacks gives null, which drawnItem() takes as a reason to leave the
// batch out.
const MaterialStackItem* batchItem(Object& object, int slot, int itemIndex, bool front) {
    DynArray<MaterialStack>& stacks = object.materialStacks(front);
    if (slot < 0 || slot >= stacks.count()) return nullptr;
    return stacks[slot].item(itemIndex);
}

// Each polygon's closed outline as line segments; both ends take the normal of the segment's
// first corner.
void drawPolygonOutlines(const PackedObjDB& mesh, const DisplayBatch& batch) {
    glBegin(GL_LINES);
    for (int p = batch.firstPolygon; p < batch.firstPolygon + batch.polygonCount; ++p) {
        const PackedPolygon& polygon = mesh.polygons[p];
        const int n = polygon.vertexCount;
        for (int k = 0; k < n; ++k) {
            // Each segment runs from the corner before k to corner k, so the closing edge comes
            // first: with n = 4, k = 0 joins corner 3 to corner 0. Adding n before the remainder
            // keeps the index from going below zero.
            const PackedVertex& a = mesh.vertices[mesh.indices[polygon.firstIndex + (k + n - 1) % n]];
            const PackedVertex& b = mesh.vertices[mesh.indices[polygon.firstIndex + k]];
            // Set once per segment: the current normal holds for both vertices that follow.
            glNormal3f(a.nx, a.ny, a.nz);
            glVertex3f(a.x, a.y, a.z);
            glVertex3f(b.x, b.y, b.z);
        }
    }
    glEnd();
}

void drawWireframeBatch(const PackedObjDB& mesh, const DisplayBatch& batch, const MaterialX& material) {
    // The width has to be set before drawPolygonOutlines() opens its glBegin, since OpenGL accepts
    // no width change between glBegin and glEnd.
    glLineWidth(static_cast<GLfloat>(material.lineWidth));
    drawPolygonOutlines(mesh, batch);
    glLineWidth(1.0f);
}

// Reads vertices through the arrays that glInterleavedArrays set up, so those must point at the
// mesh the batches were made from. firstIndex counts indices, not bytes.
void drawBatch(const DisplayBatchList& batches, const DisplayBatch& batch) {
    glDrawElementsOfKind(batch.kind, batch.indexCount, GL_UNSIGNED_INT, batches.indices.data() + batch.firstIndex);
}

void drawBatchInStyle(const ViewDisplayState& state, const PackedObjDB& mesh, const DisplayBatchList& batches,
                      const DisplayBatch& batch, const MaterialX& material, int passType) {
    switch (material.materialStyle()) {
    case MaterialX::kMatte:
        disableTextureTargets();
        // In final output a matte object draws in the hidden-line pass and is left out of the
        // others; a preview draws it in each pass that reaches this.
        if (!state.finalOutput || passType == kHiddenLinePass) drawBatch(batches, batch);
        break;
    case MaterialX::kShadowCatcher:
        disableTextureTargets();
        // A shadow catcher's faces show in previews and are left out of final output in every
        // pass.
        if (!state.finalOutput) drawBatch(batches, batch);
        break;
    case MaterialX::kHiddenLine:
        // This style takes two passes: the hidden-line pass lays down the faces, and the other
        // passes draw the polygon outlines over them.
        if (passType == kHiddenLinePass) {
            if (material.useHiddenFillMaterial) {
                glDisable(GL_LIGHTING);
                const RGBAColor& fill = material.hiddenFillColor;
                glColor4f(fill.r, fill.g, fill.b, fill.a);
                // Opens color writes for the fill of this batch. They are closed again after it,
                // so the batches that follow go back to leaving the color buffer alone.
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            } else {
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            }
            // Pushes the faces slightly away from the viewer in depth, so that outlines drawn
            // later along the same edges are not lost to the depth test.
            glPolygonOffset(1.0f, 2.0f);
            glEnable(GL_POLYGON_OFFSET_FILL);
            drawBatch(batches, batch);
            glDisable(GL_POLYGON_OFFSET_FILL);
            if (material.useHiddenFillMaterial) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        } else {
            drawWireframeBatch(mesh, batch, material);
        }
        break;
    case MaterialX::kWireframe: drawWireframeBatch(mesh, batch, material); break;
    default: drawBatch(batches, batch);
    }
}

// The topmost node is left out, because the loop stops at a parent that has no parent itself. In
// root > group > object, a selected group counts and a selected root does not.
bool ancestorSelected(Object& object) {
    for (DAGNode* parent = object.parent(); parent && parent->parent(); parent = parent->parent())
        if (parent->isSelected()) return true;
    return false;
}

bool visibleForDrawing(Object& object, const ViewDisplayState& state) {
    if (state.drawHiddenMembers) return true;
    if (!object.isVisibleInherited()) return false;
    // The climb ends at the first ancestor that is not an Object; nothing above that one can hide
    // the object.
    for (DAGNode* parent = object.parent(); parent; parent = parent->parent()) {
        auto* parentObject = dynamic_cast<Object*>(parent);
        if (!parentObject) break;
        if (!parentObject->isVisibleInherited()) return false;
    }
    return true;
}

// The alpha of the given color is dropped: the result is opaque whatever came in.
RGBAColor scaled(const RGBAColor& color, float k) {
    return RGBAColor{color.r * k, color.g * k, color.b * k, 1.0f};
}

RGBAColor wireColor(Object& object, const ViewDisplayState& state) {
    // With both scene aids and bounding boxes off, selection leaves no trace in the wires.
    // Otherwise a selected ancestor takes precedence over the object's own selection.
    if (!state.showSceneAids && !state.showBoundingBoxes) return state.color(ViewDisplayState::kWireColor);
    if (ancestorSelected(object)) return scaled(state.color(ViewDisplayState::kAncestorSelectedColor), 0.75f);
    if (object.isSelected()) {
        SceneX* scene = object.scene();
        // An object without a scene cannot be the first selected one and takes the color of the
        // other selections.
        const bool first = scene && scene->firstSelected() == &object;
        return scaled(
            state.color(first ? ViewDisplayState::kFirstSelectionColor : ViewDisplayState::kOtherSelectionColor),
            0.75f);
    }
    return state.color(ViewDisplayState::kWireColor);
}

// The object's place in a member list, -1 when it is not named there.
int memberIndex(const DynArray<NameRef>& members, Object& object) {
    // Members are matched by name, and empty references are skipped. When a name is listed twice,
    // the first place counts.
    for (int i = 0; i < members.count(); ++i)
        if (!members[i].isEmpty() && std::strcmp(members[i].name(), object.name()) == 0) return i;
    return -1;
}

// The no-points entry of a member list's companion flags, read only when the two lists agree.
bool noPointsEntry(const DynArray<uint8_t>& flags, const DynArray<NameRef>& members, int index) {
    // The index is tested first, so the -1 of an object that is not listed never reaches the
    // flags. Lists of different lengths count as having no flag set.
    return index >= 0 && flags.count() == members.count() && flags[index] != 0;
}

void enableGhostStipples() {
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(ghostStipple());
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, kGhostLinePattern);
}

// The item of a batch's material stack that the batch is drawn with in the pass, null when it is left out.
const MaterialStackItem* drawnItem(Object& object, const DisplayBatch& batch, int itemIndex, bool front, int passType,
                                   double opacity) {
    const MaterialStackItem* item = batchItem(object, batch.materialSlot, itemIndex, front);
    if (!item || !item->enabled) return nullptr;
    // Items whose material is not a MaterialX are left out here, which is what lets the callers
    // use a static_cast on the material of an item they got back.
    auto* material = dynamic_cast<MaterialX*>(item->material());
    if (!material) return nullptr;
    // Anything partly see-through stays out of the opaque pass: an object at opacity 0.5 in final
    // output, or an opaque one whose material has some transparency. The transparent pass has no
    // opposite test here.
    if (passType == kOpaquePass && (opacity < 1.0 || material->transparency() > 0.0)) return nullptr;
    return item;
}

} // namespace

void glDrawElementsOfKind(int kind, int count, GLenum indexType, const void* indices) {
    // Also keeps the kind within the two entries of kBatchModes.
    if (kind < 0 || kind > 1 || count <= 0) return;
    glDrawElements(kBatchModes[kind], count, indexType, indices);
}

int glDrawObjectBatches(const ViewDisplayState& state, Object& object, const PackedObjDB& mesh,
                        const DisplayBatchList& batches, int passType, int kind, MaterialCallbackRecord& record,
                        MaterialCallback callback) {
    const double a = passOpacity(object, state, passType);
    // In the unshaded 2D editor the callbacks still run and fill the record, but no batch is drawn
    // and the result is 0.
    const bool suppressed = state.editor2DMode && state.shadingMode == 0;
    const bool twoPass = object.hasObjectFlag(kTwoPassFaces);
    const bool cullFront = object.hasObjectFlag(kCullFront), cullBack = object.hasObjectFlag(kCullBack);
    if (twoPass || cullFront || cullBack) glEnable(GL_CULL_FACE);
    const int items = itemCount(object);
    int drawn = 0;
    for (int pass = 0; pass < (twoPass ? 2 : 1); ++pass) {
        if ((pass == 0 && cullFront) || (pass == 1 && cullBack)) continue;
        if ((twoPass && pass == 1) || cullFront) glCullFace(GL_FRONT);
        if ((twoPass && pass == 0) || cullBack) glCullFace(GL_BACK);
        // Forgotten at the start of each pass, so the first item drawn there runs the callback
        // again.
        const MaterialStackItem* previous = nullptr;
        bool useItem = false;
        // Items outside, batches inside: the first layer is complete over the whole mesh before
        // the second goes on top of it.
        for (int j = 0; j < items; ++j)
            for (const DisplayBatch& batch : batches.batches) {
                if (batch.kind != kind) continue;
                const MaterialStackItem* item = drawnItem(object, batch, j, pass == 0, passType, a);
                if (!item) continue;
                auto* material = static_cast<MaterialX*>(item->material());
                // The callback runs on a change of item, not once per item: batches using A, A, B,
                // A run it three times. Its answer holds for the following batches of the same
                // item.
                if (item != previous) {
                    previous = item;
                    useItem = callback(&object, item, record);
                }
                if (!useItem || suppressed) continue;
                drawBatchInStyle(state, mesh, batches, batch, *material, passType);
                ++drawn;
            }
    }
    return drawn;
}

namespace {

// What the passes of one object share: the skip rules, the mesh and its batches, the saved
// state, the object's matrix, lighting, the stipples and the vertex arrays.
struct ObjectDrawSetup {
    // Borrowed pointers, filled in by findObjectGeometry(). They may be used once it has returned
    // true, and the mesh then has at least one vertex.
    DisplayGeometry* geometry = nullptr;
    const PackedObjDB* mesh = nullptr;
    // The member lists' flag that keeps the points of this object's curves hidden.
    bool noPoints = false;
};

// Whether the object draws at all, with its mesh and batches.
bool findObjectGeometry(Object& object, const ViewDisplayState& state, ObjectDrawSetup& setup) {
    if (object.hasObjectFlag(kCullFront) && object.hasObjectFlag(kCullBack)) return false;
    if (state.finalOutput && !object.isActiveAndVisible()) return false;
    auto* primitive = dynamic_cast<ObjectP*>(&object);
    if (primitive && primitive->isNull()) return false;
    if (!visibleForDrawing(object, state)) return false;
    // Asked for last, since this may evaluate the object's geometry; an object ruled out above
    // does not cost that. No OpenGL state has been touched yet, so a false result needs no
    // cleanup.
    setup.geometry = object.displayGeometry(drawVariant(state), nullptr);
    setup.mesh = setup.geometry ? &setup.geometry->shownMesh() : nullptr;
    return setup.mesh && setup.mesh->vertices.count() > 0;
}

// In a flat layout the world matrix is left out. The 2D editor then only moves the object along z,
// a larger depth offset putting it farther back; other flat views change nothing. The modelview
// matrix must be the current one.
void multObjectMatrix(Object& object, const ViewDisplayState& state, int depthOffset) {
    if (!state.flatLayout)
        glMultMatrixd(&object.worldMatrix().m[0][0]);
    else if (state.editor2DMode)
        glTranslated(0.0, 0.0, -depthOffset);
}

bool opacityStippled(Object& object, const ViewDisplayState& state) {
    return !state.flatLayout && !state.noOpacityStipple && !state.finalOutput && object.opacity() < 1.0;
}

// Saves the state and sets the object's matrix, lighting, stipples and vertex arrays.
void pushObjectState(Object& object, const ViewDisplayState& state, int depthOffset, ObjectDrawSetup& setup) {
    // Every push here is undone by endObjectDraw(), which has to follow once this has run. The
    // groups cover what the material callbacks and the drawing below change, so nothing leaks into
    // the next object.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT | GL_LINE_BIT |
                 GL_POLYGON_STIPPLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    multObjectMatrix(object, state, depthOffset);
    if (state.shadingMode != 0) {
        glEnable(GL_LIGHTING);
        glShadeModel(GL_SMOOTH);
    } else {
        glDisable(GL_LIGHTING);
    }
    if (opacityStippled(object, state)) {
        glEnable(GL_POLYGON_STIPPLE);
        glPolygonStipple(opacityStipple(object.opacity()));
    }
    // While a member list is being drawn, its ghost list decides the ghosting and the solo rule is
    // not looked at.
    if (state.drawMembers.count() > 0) {
        const int ghost = memberIndex(state.ghostMembers, object);
        if (ghost >= 0) {
            setup.noPoints = noPointsEntry(state.ghostMemberNoPoints, state.ghostMembers, ghost);
            enableGhostStipples();
        } else if (state.editor2DMode && dynamic_cast<ObjectX*>(&object)) {
            setup.noPoints =
                noPointsEntry(state.drawMemberNoPoints, state.drawMembers, memberIndex(state.drawMembers, object));
        }
    } else if (!state.finalOutput && object.isSoloGhost(true)) {
        // A track ghosted beside a soloed one: only the animation's solo rule sets the flag.
        glEnable(GL_POLYGON_STIPPLE);
        // There is one polygon stipple pattern at a time, so this one replaces the opacity stipple
        // set above. Lines stay solid here, unlike those of ghost members.
        glPolygonStipple(ghostStipple());
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The format fixes the layout of PackedVertex: two texture coordinates, three normal
    // components, then three position components, all floats. Reordering its fields would scramble
    // the mesh.
    glInterleavedArrays(GL_T2F_N3F_V3F, sizeof(PackedVertex), setup.mesh->vertices.data());
}

// On false nothing has been pushed, so the caller must not call endObjectDraw().
bool beginObjectDraw(Object& object, const ViewDisplayState& state, int depthOffset, ObjectDrawSetup& setup) {
    if (!findObjectGeometry(object, state, setup)) return false;
    pushObjectState(object, state, depthOffset, setup);
    return true;
}

// The one item an object's faces are drawn with in the pass, when the object sets nothing around its faces but
// that item's material: no culling, stipple or editor outline of its own. Null otherwise.
const MaterialStackItem* soleFaceItem(Object& object, const ViewDisplayState& state, int passType,
                                      const DisplayBatchList& batches) {
    // Each test here rules out state that pushObjectState() or the batch loop would set for the
    // object and that a held look does not carry.
    if (passType != kOpaquePass && passType != kTransparentPass) return nullptr;
    if (state.shadingMode == 0 || state.editor2DMode || state.drawMembers.count() > 0) return nullptr;
    if (object.hasObjectFlag(kTwoPassFaces) || object.hasObjectFlag(kCullFront) || object.hasObjectFlag(kCullBack))
        return nullptr;
    if (opacityStippled(object, state) || (!state.finalOutput && object.isSoloGhost(true))) return nullptr;
    // A second layer would need a second material over the same faces.
    if (itemCount(object) != 1) return nullptr;
    const double a = passOpacity(object, state, passType);
    const MaterialStackItem* sole = nullptr;
    for (const DisplayBatch& batch : batches.batches) {
        if (batch.kind != 0) continue;
        const MaterialStackItem* item = drawnItem(object, batch, 0, true, passType, a);
        if (!item) continue;
        // Two batches sharing one item still qualify; two different items send the object to the
        // full path. Null also comes back when the pass leaves out every batch.
        if (sole && item != sole) return nullptr;
        sole = item;
    }
    return sole;
}

// An object of the look the pass's run holds (taken up for it when the run shows its texture) draws its faces
// under that state: everything it would set is set already, and what it would restore is left as found.
bool drawInHeldLook(Object& object, const ViewDisplayState& state, int depthOffset, const RGBAColor* ambient,
                    int passType, uint8_t* needsReflection, ObjectTextureRun& run, ObjectDrawSetup& setup) {
    const DisplayBatchList& batches = setup.geometry->batches();
    const MaterialStackItem* item = soleFaceItem(object, state, passType, batches);
    TexturedLook look;
    bool textureMade = false;
    // The order matters: the look is worked out only for a sole item, and the run is asked to hold
    // it only once it is known. False sends glDrawObject() on to the full path.
    if (!item || !texturedLookOf(&object, *item, ambient, state, look, textureMade) || !run.holdLook(look, textureMade))
        return false;
    // Only the matrix is saved per object. The run holds its own push of the vertex arrays and
    // material state, so the array pointers set below last until the next object or endLook(). The
    // run has also made the modelview matrix current.
    glPushMatrix();
    multObjectMatrix(object, state, depthOffset);
    glInterleavedArrays(GL_T2F_N3F_V3F, sizeof(PackedVertex), setup.mesh->vertices.data());
    // Whether a batch is left out depends on its item alone: the sole item's batches are the ones drawn.
    for (const DisplayBatch& batch : batches.batches)
        if (batch.kind == 0 && batchItem(object, batch.materialSlot, 0, true) == item) drawBatch(batches, batch);
    glPopMatrix();
    // Reports the texture as the latest choice, so that the run finds it unchanged before the next
    // object and stays on.
    run.chose2DTexture(look.texture, look.wrap, look.smooth);
    const auto* material = static_cast<const MaterialX*>(item->material());
    if (needsReflection) *needsReflection = (*needsReflection == 1 || material->reflects()) ? 1 : 0;
    return true;
}

// Every polygon's closed outline in one call. Without a line stipple the loops go as separate segments, which
// rasterize as the loops' own segments do and let the driver share each corner's vertex work; under a stipple,
// which runs on along a loop but starts again on each segment, they go as loops in one call where the driver
// takes many at once, each loop a primitive of its own as with one call per loop.
void drawPolygonLoops(const PackedObjDB& mesh, const DisplayLoops& loops) {
    const size_t count = loops.cornerCounts.size();
    if (count == 0) return;
    // Asks OpenGL itself rather than the view state, because ghost members switch the line stipple
    // on in pushObjectState().
    if (!glIsEnabled(GL_LINE_STIPPLE)) {
        glDrawElements(GL_LINES, static_cast<GLsizei>(loops.segmentIndices.size()), GL_UNSIGNED_INT,
                       loops.segmentIndices.data());
        return;
    }
    const auto multiDraw = glEntryPoints().glMultiDrawElementsEXT;
    // Without the entry point each loop gets a call of its own, with the same picture.
    if (!multiDraw) {
        for (size_t i = 0; i < count; ++i)
            glDrawElements(GL_LINE_LOOP, loops.cornerCounts[i], GL_UNSIGNED_INT, &mesh.indices[loops.firstIndices[i]]);
        return;
    }
    // One start address per loop, in step with cornerCounts. They point into the mesh's indices,
    // which must stay in place until the call returns.
    std::vector<const void*> starts(count);
    for (size_t i = 0; i < count; ++i) starts[i] = &mesh.indices[loops.firstIndices[i]];
    multiDraw(GL_LINE_LOOP, loops.cornerCounts.data(), GL_UNSIGNED_INT, starts.data(), static_cast<GLsizei>(count));
}

void stopStipples() {
    glDisable(GL_POLYGON_STIPPLE);
    glDisable(GL_LINE_STIPPLE);
}

// The 2D editor's flat view of an extruded object: the edges of its outline, and for a selected
// object the points of its curves.
void drawEditorOutline(ObjectX& object, const ViewDisplayState& state, bool noPoints) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    const bool selected = object.isSelected();
    glLineWidth(selected ? 2.0f : 1.0f);
    const double opacity = selected ? state.editorSelectedOpacity : state.editorOpacity;
    // Either step may come up empty; the edges are then drawn from null curves or a null outline.
    Profile* profile = object.outlineProfile();
    InputProfile2* curves = profile ? profile->inputProfile() : nullptr;
    Shape2DB* outline = profile ? profile->flattenedProfile(kVariantPreview2D) : nullptr;
    SceneX* scene = object.scene();
    const bool first = selected && scene && scene->firstSelected() == &object;
    // Only the direct parent counts here, whereas ancestorSelected() climbs further up.
    const bool parentSelected = object.parent() && object.parent()->isSelected();
    glDrawOutlineEdges(curves, outline, state, opacity, OutlineEmphasis{selected, first, parentSelected});
    // The edges of a ghost keep its stipple; the curve points after them are drawn solid.
    if (!state.finalOutput) stopStipples();
    if (!noPoints && state.showCurvePoints && selected) {
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDrawCurveAnchors(&object, state, curves, state.hideCurveHandles);
        // Sets blending, alpha test, lighting, textures and color mask anew, so the handles do not
        // depend on what drawing the anchors left behind.
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_LIGHTING);
        disableTextureTargets();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDrawCurveHandles(&object, state, curves, false);
    }
    glLineWidth(1.0f);
}

void endObjectDraw() {
    // Pops the stack of the current matrix mode, so the mode must still be the modelview set in
    // pushObjectState(); the attribute groups saved there do not include it.
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace

void glDrawObject(Object& object, const ViewDisplayState& state, int depthOffset, const RGBAColor* ambient,
                  int passType, uint8_t* needsReflection, ObjectTextureRun* textureRun) {
    ObjectDrawSetup setup;
    if (!findObjectGeometry(object, state, setup)) return;
    // A material's textures are built (and bound) before the object's own push only inside a run's.
    if (textureRun && textureRun->isOn()) {
        if (drawInHeldLook(object, state, depthOffset, ambient, passType, needsReflection, *textureRun, setup)) return;
        // The look's pushes come off before the object's own go on, so the full path does not
        // start from another object's material and color.
        textureRun->endLook();
    }
    pushObjectState(object, state, depthOffset, setup);
    const PackedObjDB& mesh = *setup.mesh;
    if (state.shadingMode != 0) {
        MaterialCallbackRecord record;
        record.state = &state;
        record.textureRun = textureRun;
        if (ambient) record.hasAmbient = true, record.ambient = *ambient;
        // The hidden-line pass works without material state, so it gets the callback that stands
        // for no material.
        glDrawObjectBatches(state, object, mesh, setup.geometry->batches(), passType, 0, record,
                            passType == kHiddenLinePass ? noMaterialCallback : materialPassCallback);
        // Gathers over a pass: a 1 left by an earlier object stays, and any other value becomes
        // this object's answer. In wire mode the value is left as it was.
        if (needsReflection) *needsReflection = (*needsReflection == 1 || record.needsReflectionPass) ? 1 : 0;
    }
    // Wire mode outside the 2D editor: the outlines take one color for the whole object, with
    // lighting off since pushObjectState().
    if (!state.editor2DMode && state.shadingMode == 0) {
        const RGBAColor wire = wireColor(object, state);
        glColor4f(wire.r, wire.g, wire.b, wire.a);
        drawPolygonLoops(mesh, setup.geometry->loops());
    }
    if (!state.editor2DMode) {
        if (!state.finalOutput) stopStipples();
    } else if (auto* extruded = dynamic_cast<ObjectX*>(&object)) {
        drawEditorOutline(*extruded, state, setup.noPoints);
    }
    endObjectDraw();
}

void glDrawReflectionBatches(const PackedObjDB& mesh, const DisplayBatchList& batches, Object& object,
                             const ViewDisplayState& state) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    // Passes only where the depth matches what is already stored, so reflections land on the
    // visible surface alone. The same vertices under the same matrices are needed for the depths
    // to agree.
    glDepthFunc(GL_EQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    enableTextureTarget(2);
    glDisable(GL_LIGHTING);
    // Texture coordinates are generated from the eye-space normal and view direction, in place of
    // those in the mesh.
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    // Blending changes the colors and leaves the alpha already in the buffer as it is.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    setTextureFilters(GL_TEXTURE_2D, state.smoothTextures);
    MaterialCallbackRecord record;
    record.state = &state;
    glDrawObjectBatches(state, object, mesh, batches, kReflectionPass, 0, record, reflectionPassCallback);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void glDrawObjectReflection(Object& object, const ViewDisplayState& state, int depthOffset) {
    ObjectDrawSetup setup;
    if (!beginObjectDraw(object, state, depthOffset, setup)) return;
    // Lighting is on here exactly when the view is shaded, as pushObjectState() has just set it;
    // an unshaded view gets no reflections.
    if (glIsEnabled(GL_LIGHTING)) glDrawReflectionBatches(*setup.mesh, setup.geometry->batches(), object, state);
    endObjectDraw();
}
