// VellObjectManager: extruded objects from the paths of Illustrator files, layer cycles, and the outlines of
// existing objects read again from their files.
#include <memory>

#include "app/ObjectSceneEdits.h"
#include "app/VellObjectManager.h"
#include "document/DefaultScene.h"
#include "document/UndoSteps.h"
#include "exchange/ImportedObjects.h"
#include "extrude/AIParser.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileGeometry.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileM.h"
#include "extrude/ProfileProperty.h"
#include "foundation/Bounds2.h"
#include "foundation/Bounds3.h"
#include "geometry/InputProfile2.h"
#include "geometry/PackedObjDB.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovTextField.h"

#include <cstdio>
#include <string>

namespace {

// Turns parsed Illustrator art into scene objects, and reads art again for objects that exist
// already. The import runs the parser on the current scene, optionally centres the outlines, then
// gives each usable path an object with its own style, or gathers the entries into one cycle
// behind a single object. The re-reading methods parse first and record undo only once they have
// found something to put in place, so a file without usable art leaves the target unchanged.
// Objects, styles, faces and materials are tied together by member name, which is why names are
// made free in the scene before use.
constexpr char kNoUsablePaths[] = "\rThere were no usable vector paths in this file.";
constexpr char kLayerGone[] =
    "\rThe original layer is no longer available.\rCheck to see if it is now invisible or has been renamed.";
constexpr char kReplaceSceneName[] = "TempReplaceScene";
constexpr char kLayerCycleName[] = "Layer Cycle ";
constexpr char kUnnamedItem[] = "Illustrator Object";
// The tolerance at which an outline must flatten for its path to be usable.
constexpr double kFlattenTolerance = 1.5;
constexpr int kStrokedOnly = 0;
// Material stack numbers within a style: faces use the first, and a stroke gets the second unless
// the path is stroke only.
constexpr int kFillStack = 0;
constexpr int kStrokeStack = 1;
constexpr int kPreview = 0;

// Passes a newly made object through and throws on null, so callers can use the result without
// testing it.
template <class T>
T* constructed(T* made) {
    if (made == nullptr) throw nullptr;
    return made;
}

// The material of one colour of the art: made once per colour record of the parser, so that equal colours
// share it.
SceneMember* materialForColor(SceneX* scene, AIParser& parser, const RGBAColor& color) {
    // The entry is held by reference, so the material stored in it below is found again by the
    // next path of the same colour.
    AIColorEntry& entry = parser.colorEntry(color);
    if (entry.member != nullptr) return entry.member;
    char name[256];
    freeMemberName(scene, entry.name, name);
    auto* material = constructed(new MaterialX(scene, name));
    material->setBaseColor(color.r, color.g, color.b, color.a);
    entry.member = material;
    return material;
}

// What the art's paints give the style: the fill as the faces' material, the stroke along the perimeter. A
// path without one of them takes that of the last earlier path that had it.
struct ColorCarry {
    SceneMember* fill = nullptr;
    SceneMember* stroke = nullptr;
};

// The carry is updated before it is used. If path one is filled red and path two has no fill, path
// two still gets red faces; before a first fill has been met, the faces keep what the style
// started with.
void applyArtColors(SceneX* scene, AIParser& parser, const AIProfileEntry& item, ObjectXStyle* style,
                    ColorCarry& carry) {
    if (!item.noFill) carry.fill = materialForColor(scene, parser, item.fill);
    if (carry.fill != nullptr) {
        style->assignMaterialByName(kFillStack, carry.fill->name(), true);
        style->setFrontMtlidx(kFillStack);
        style->setBackMtlidx(kFillStack);
    }
    if (!item.noStroke) carry.stroke = materialForColor(scene, parser, item.stroke);
    if (carry.stroke != nullptr) {
        // A stroke-only path puts its stroke on stack 0, replacing a carried fill named there just
        // above; its front and back are switched off by the importer, so no face loses its colour.
        const int stack = item.paintMode == kStrokedOnly ? kFillStack : kStrokeStack;
        style->assignMaterialByName(stack, carry.stroke->name(), true);
        DynArray<MtlInterval> along;
        // One interval from 0 to 1 covers the whole perimeter with the stroke's stack.
        along.append(MtlInterval{0.0, 1.0, stack});
        style->setPerimIntervals(-1, along);
    }
}

// Moves every parsed outline so that the art's combined bounds are centred on the origin; each outline
// remembers the move, so that an outline read again later can be put where this one was.
void centreArt(const std::vector<AIProfileEntry>& entries) {
    Bounds2 all;
    for (const AIProfileEntry& item : entries) {
        const Bounds2 box = item.profile->bounds2D();
        // An empty outline has its minimum above its maximum; taking it in would spoil the
        // combined bounds.
        if (box.xmin > box.xmax) continue;
        all.extendByPoint(box.xmin, box.ymin);
        all.extendByPoint(box.xmax, box.ymax);
    }
    if (all.xmin > all.xmax) return;
    // Art spanning 100 to 300 across and 50 to 150 up has its centre at (200, 100), so the
    // outlines move by (-200, -100) and keep that pair as their offset.
    const double cx = (all.xmin + all.xmax) / 2, cy = (all.ymin + all.ymax) / 2;
    for (const AIProfileEntry& item : entries) {
        InputProfile2* outline = item.profile->inputProfile();
        if (outline == nullptr) continue;
        outline->translate(-cx, -cy);
        outline->originalOffset = Point2D{-cx, -cy};
        // The profile is refreshed after its outline has been changed in place, so that it follows
        // the new position.
        item.profile->refreshInputProfile();
    }
}

// Tests the outline with the object's own shading angle; a missing result and one without
// positions both count as unusable.
bool outlineFlattens(ObjectX* object, Profile* profile) {
    ProfileGeometry* flat =
        profile->flattenedProfile({.tolerance = kFlattenTolerance, .cornerAngle = object->hardShadingAngle()}, nullptr);
    return flat != nullptr && flat->positionCount() > 0;
}

// Builds the preview geometry and wants both polygons and positions, so an object that would show
// nothing is turned down.
bool hasPreviewMesh(Object* object) {
    PackedObjDB* mesh = object->evaluateGeometry(kPreview, nullptr);
    return mesh != nullptr && mesh->polygonCount() > 0 && mesh->positionCount() > 0;
}

} // namespace

int VellObjectManager::chooseFile(char* path, IllustratorOpenChoices& choices, ovWindow* owner) {
    ovFileSpec spec;
    if (!spec.chooseIllustratorFile(choices, owner)) return kDialogCancelled;
    ovCopyTextField(path, ovFileSpec::kTextSize, spec.path());
    return kDone;
}

// Works path by path: name, object, outline test, style, colours, mesh test, selection. Paths that
// fail a test are dropped and the rest go on; only when none is left does the user get a message
// and the caller kFailed. The default style must exist in the scene, since new styles are copied
// from it.
int VellObjectManager::importIllustratorPaths(const char* path, const IllustratorImportOptions& options,
                                              DynArray<Object*>& made) {
    SceneX* current = scene();
    auto* defaults =
        current != nullptr ? dynamic_cast<ObjectXStyle*>(current->findObjectStyle(kDefaultStyleName)) : nullptr;
    if (defaults == nullptr) return kFailed;
    AIParser parser(current);
    parser.setSourceFile(path);
    parser.parse({.byLayer = options.openAsLayers, .ignoreGroups = options.dismantleGroups});
    const std::vector<AIProfileEntry>& entries = parser.entries();
    // Centring comes before objects are built, so the mesh test and the pivot placement see the
    // final positions.
    if (options.centre) centreArt(entries);

    // Kept outside the loop because colours carry over from one path to the next.
    ColorCarry colors;
    ObjectX* cycleObject = nullptr;
    for (const AIProfileEntry& item : entries) {
        // The names come from the file: an empty layer name or bytes scene text cannot hold must not reach a
        // member name.
        const std::string base = item.name[0] != 0 ? sanitizedMemberName(item.name) : kUnnamedItem;
        char name[256];
        freeMemberName(current, base.c_str(), name);
        auto* object = constructed(new ObjectX(current, name));
        // Checked before a style is made, so a rejected path has only its object to delete. A
        // layer cycle skips the test, as its object gets another face at the end.
        if (!options.layerCycle && !outlineFlattens(object, item.profile)) {
            delete object;
            continue;
        }
        char styleBase[256], styleName[256];
        // The base is cut at 200 bytes so that the "-style" ending fits: at most 206 characters
        // and the zero in a buffer of 256.
        std::snprintf(styleBase, sizeof styleBase, "%.200s-style", base.c_str());
        freeMemberName(current, styleBase, styleName);
        auto* style = constructed(new ObjectXStyle(current, styleName, defaults));
        // Without a fill there are no faces to show, only the perimeter and hole sides.
        if (item.paintMode == kStrokedOnly) {
            style->setPart(false, ObjectXStyle::kFrontPart);
            style->setPart(false, ObjectXStyle::kBackPart);
            style->setPart(true, ObjectXStyle::kPerimPart);
            style->setPart(true, ObjectXStyle::kHolePart);
        }
        object->setStyleByName(style->name());
        object->setFaceByName(item.profile->name());
        if (options.useColors) applyArtColors(current, parser, item, style, colors);
        if (!options.layerCycle && !hasPreviewMesh(object)) {
            // The object refers to the style, so it goes first.
            delete object;
            delete style;
            continue;
        }
        placePivotAtCenter(object, object->localBounds(kPreview));
        // The first object replaces the old selection and later ones join it, so the import ends
        // with just its own objects selected.
        if (made.count() == 0)
            current->selectOnly(object, true);
        else
            current->addToSelection(object, {.notify = true});
        made.append(object);
        // A layer cycle needs one object only; the remaining entries become members of its cycle
        // below.
        if (options.layerCycle) {
            cycleObject = object;
            break;
        }
    }
    if (made.count() == 0) {
        ovMessageBox(kNoUsablePaths, nullptr);
        return kFailed;
    }
    if (cycleObject != nullptr) {
        char cycleName[256];
        freeMemberName(current, kLayerCycleName, cycleName);
        auto* cycle = constructed(new ProfileM(current, cycleName));
        // Members are appended in the parser's order, including the entry whose profile was the
        // object's first face.
        for (const AIProfileEntry& item : entries) cycle->appendMember(item.profile);
        cycleObject->setFaceByName(cycle->name());
    }
    return kDone;
}

// Parses into a temporary scene, so the re-read layer adds no members to the object's scene. Only
// the outline's contents are copied across; the face profile itself stays the same.
int VellObjectManager::replaceOutlineFromIllustratorLayer(const char* path, ObjectX* object, const char* layerName) {
    auto replacement = std::make_unique<SceneX>(kReplaceSceneName);
    AIParser parser(replacement.get());
    parser.setSourceFile(path);
    parser.parse({.byLayer = true, .layerName = layerName});
    if (parser.entries().empty()) {
        ovMessageBox(kLayerGone, nullptr);
        return kLayerUnavailable;
    }
    recordMemberUndo(object, false);
    Profile* face = object->faceProfile();
    InputProfile2* outline = face != nullptr ? face->inputProfile() : nullptr;
    InputProfile2* fresh = parser.entries().front().profile->inputProfile();
    if (outline == nullptr || fresh == nullptr) return kDone;
    // The fresh outline has the file's coordinates. An offset of (-200, -100) from the import is
    // applied again, so a point at (250, 100) lands at (50, 0), and the offset is kept for the
    // next reading.
    fresh->originalOffset = outline->originalOffset;
    fresh->translate(fresh->originalOffset.x, fresh->originalOffset.y);
    outline->assign(*fresh);
    outline->normalizeHandles();
    face->refreshInputProfile();
    return kDone;
}

int VellObjectManager::loadLayerCycle(const char* path, ProfileM* cycle) {
    AIParser parser(cycle->scene());
    parser.setSourceFile(path);
    parser.parse({.byLayer = true});
    bool usable = false;
    // One entry with a profile is enough; this is settled before the old members are cleared.
    for (const AIProfileEntry& item : parser.entries()) usable = usable || item.profile != nullptr;
    if (!usable) {
        ovMessageBox(kNoUsablePaths, nullptr);
        return kLayerUnavailable;
    }
    // The undo record must be taken while the cycle still has its old members.
    recordMemberUndo(cycle, false);
    cycle->clearMembers();
    for (const AIProfileEntry& item : parser.entries())
        if (item.profile != nullptr) cycle->appendMember(item.profile);
    if (InputProfile2* outline = cycle->inputProfile()) outline->normalizeHandles();
    cycle->refreshInputProfile();
    return kDone;
}

// Swaps the whole face for a newly parsed profile, made in the object's own scene so that it can
// be found there by name.
int VellObjectManager::replaceFaceFromIllustrator(const char* path, ObjectX* object) {
    AIParser parser(object->scene());
    parser.setSourceFile(path);
    parser.parse({.singleProfile = true});
    ProfileI* fresh = parser.entries().empty() ? nullptr : parser.entries().front().profile;
    if (fresh == nullptr) {
        ovMessageBox(kNoUsablePaths, nullptr);
        return kNoUsablePath;
    }
    recordMemberUndo(object, false);
    // The layer name is carried over only if the old face is a ProfileI; other faces and a missing
    // one have none to give.
    if (auto* old = dynamic_cast<ProfileI*>(object->faceProfile())) fresh->setLayerName(old->layerName());
    object->setFaceByName(fresh->name());
    return kDone;
}
