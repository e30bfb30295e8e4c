// The character objects of a text block: one extruded object per character, kept in step with the characters
// when the text is edited or laid out again.
#include "app/VellObjectManager.h"
#include "app/ObjectSceneEdits.h"
#include "app/TextGlyphPlacement.h"

#include "animation/AnimTrack.h"
#include "animation/VellTrackManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "extrude/ProfileT.h"
#include "foundation/Matrix4.h"
#include "foundation/UserAlert.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/Font.h"
#include "text/TextBlock.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kPreviewSmoothness = 20.0;
constexpr double kRenderSmoothness = 50.0;
constexpr int kDefaultStyleKind = 15;
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kMissingGlyphAlert =
    "\rOne or more objects cannot be created because their characters are missing in the font file.  Placeholder "
    "objects will be substituted.";

// The block's character profile of an object, or null for an object that is not one of its glyphs.
ProfileT* glyphProfileOf(Object* object, const TextBlock* block) {
    TextBlock* owner = nullptr;
    if (!TextBlock::getGlyphTextBlock(object, &owner) || owner != block) return nullptr;
    return static_cast<ProfileT*>(static_cast<ObjectX*>(object)->faceProfile());
}

void rotateAboutZ(InputProfile2& outline, double degrees) {
    if (degrees == 0.0) return;
    Matrix4 rotation;
    rotation.makeAxisRotation(Vector3{0, 0, 1}, degrees * kPi / 180.0);
    outline.transform(rotation, false, false);
}

Point2D rotated(double x, double y, double degrees) {
    const double a = degrees * kPi / 180.0;
    return Point2D(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
}

// One character of the previous state of the block and the object it had.
struct Slot {
    Object* object = nullptr;
    ProfileT* profile = nullptr;
    int charIndex = -1;
    // The slot whose object's style this slot passes on (its own, or the one before it for a slot without an
    // object), -1 for none; the style is looked up when first asked for, or at once for an object that goes.
    int styleSlot = -1;
    bool styleKnown = false;
    ObjectXStyle* style = nullptr;
    Transform transform;
    bool animatesFragments = false;
    bool remove = false;
};

// A character object of the block with its character profile.
struct GlyphObject {
    Object* object;
    ProfileT* profile;
};

// The first character object of each character index below count, in index order, found in one pass over the
// scene.
std::vector<GlyphObject> glyphObjectsByIndex(TextBlock* block, int count) {
    std::vector<GlyphObject> byIndex(count, GlyphObject{nullptr, nullptr});
    SceneX* scene = block->scene();
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        ProfileT* profile = glyphProfileOf(object, block);
        if (profile == nullptr) continue;
        const int index = profile->charIndex();
        if (index >= 0 && index < count && byIndex[index].object == nullptr) byIndex[index] = {object, profile};
    }
    std::erase_if(byIndex, [](const GlyphObject& each) { return each.object == nullptr; });
    return byIndex;
}

// The object's parent when that is an object.
Object* objectParentOf(Object* object) {
    DAGNode* parent = object->parent();
    return parent && parent->memberKind() == kMemberObject ? static_cast<Object*>(parent) : nullptr;
}

// The style a slot passes on to a new letter.
ObjectXStyle* styleOfSlot(std::vector<Slot>& slots, const Slot* slot) {
    if (slot == nullptr || slot->styleSlot < 0) return nullptr;
    Slot& owner = slots[slot->styleSlot];
    if (!owner.styleKnown) {
        owner.style = static_cast<ObjectX*>(owner.object)->style();
        owner.styleKnown = true;
    }
    return owner.style;
}

// Where objects stand in the scene's object list, indexed at the first question: a rebuild that keeps letters
// asks none.
class ObjectListPlaces {
public:
    explicit ObjectListPlaces(SceneX* scene) : scene_(scene) {}
    // The object's place, or null for an object that is not in the list.
    const int* find(const Object* object) {
        if (places_.empty())
            for (int i = 0; i < scene_->objectCount(); ++i) places_.emplace(scene_->objectAt(i), i);
        auto found = places_.find(object);
        return found == places_.end() ? nullptr : &found->second;
    }
    int placeOr0(const Object* object) {
        const int* place = find(object);
        return place ? *place : 0;
    }

private:
    SceneX* scene_;
    std::unordered_map<const Object*, int> places_;
};

// The index of the track that animates the object, -1 when none does.
int trackIndexOfObject(SceneX* scene, Object* object) {
    for (int i = 0; i < scene->trackCount(); ++i) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(i));
        if (track && track->animatesObject(object, nullptr, -1.0)) return i;
    }
    return -1;
}

// The loaded font of each run, looked up once per run rather than once per character.
class RunFonts {
public:
    explicit RunFonts(const TextBlock& block) : block_(block) {}
    orvalis::Font* fontOf(const TextAttr* run) {
        if (run == nullptr) return nullptr;
        auto found = fonts_.find(run);
        if (found != fonts_.end()) return found->second;
        return fonts_[run] = block_.fontOfRun(*run);
    }

private:
    const TextBlock& block_;
    std::unordered_map<const TextAttr*, orvalis::Font*> fonts_;
};

// A character whose outline was placed in this rebuild, for the centring pass.
struct PlacedCharacter {
    ProfileT* profile;
    TextChar* character;
    Object* object;
    Point2D boxCentre;
};

Point2D outlineCentre(const InputProfile2& outline, const Point2D& fallback) {
    const Bounds2 box = Profile::outlineBox(outline, true);
    if (box.xmin > box.xmax) return fallback;
    return Point2D((box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0);
}

// A track that animates per segment holds the letters' placements in the pose under the time marker: each letter
// takes the placement the block's first letter had, about its own centre, with the turn and size of the letter it
// stands for, and that pose takes the letters' placements.
void reposeInCurrentSegment(VellTrackManager& tracks, const DynArray<Object*>& run,
                            const std::vector<const Slot*>& sources, const Transform& firstPlacement) {
    DynArray<SceneMember*> posed;
    for (int i = 0; i < run.count(); ++i) {
        Object* object = run[i];
        Transform placement = Transform::fromMatrix(firstPlacement.matrix(), Vector3{0, 0, 0});
        placement.setPivot(object->transform().pivot());
        if (const Slot* source = sources[i]) {
            placement.setScale(source->transform.scale());
            placement.setRotate(source->transform.rotate());
        }
        object->transform() = placement;
        posed.append(object);
    }
    if (posed.isEmpty()) return;
    VellTrackManager::PoseEdit edit;
    edit.objectList = &posed;
    tracks.applyPoseEdit(edit);
}

} // namespace

void VellObjectManager::collectTextCharObjects(TextBlock* block, TextBlock* previousBlock, DynArray<Object*>& out) {
    out.clear();
    for (const GlyphObject& each : glyphObjectsByIndex(block, previousBlock ? previousBlock->charCount() : 0))
        out.append(each.object);
}

void VellObjectManager::collectIndexedGlyphObjects(TextBlock* block, DynArray<Object*>& out) {
    out.clear();
    SceneX* scene = block->scene();
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        ProfileT* profile = glyphProfileOf(object, block);
        if (profile && profile->charIndex() >= 0) out.append(object);
    }
}

DynArray<Object*>& VellObjectManager::collectGlyphObjectsByBlockName(DynArray<Object*>& out, TextBlock* block) {
    out.clear();
    SceneX* scene = block->scene();
    for (int i = 0; i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        TextBlock* owner = nullptr;
        if (TextBlock::getGlyphTextBlock(object, &owner) && std::strcmp(owner->name(), block->name()) == 0)
            out.append(object);
    }
    return out;
}

int VellObjectManager::rebuildTextObjects(TextBlock* block, TextBlock* previousBlock,
                                          const TextRebuildOptions& options) {
    SceneX* scene = block->scene();
    TextBlock* previous = previousBlock ? previousBlock : block;
    const int count = block->charCount();
    const int previousCount = previous->charCount();
    bool textChanged = count != previousCount;
    for (int k = 0; !textChanged && k < count; ++k) textChanged = block->charAt(k)->code != previous->charAt(k)->code;
    const bool create = options.createObjects;
    Object* textNull = scene->findObject(block->officialName());
    block->updateTopBaseline();
    const double topBaseline = block->topBaseline();
    const double shift = textBlockShift(*block);
    const double previousShift = textBlockShift(*previous);
    // A new letter takes the smoothness of the letter object before it.
    const Object* smoothnessSource = nullptr;

    // The objects the characters had, and what they say about the whitespace option.
    const std::vector<GlyphObject> glyphObjects = glyphObjectsByIndex(block, previous->charCount());
    DynArray<Object*> existing;
    for (const GlyphObject& each : glyphObjects) existing.append(each.object);
    const int nonSeparators = count - block->separatorCount();
    if (existing.count() == nonSeparators) {
        block->setCreatesWhitespaceObjects(false);
        previous->setCreatesWhitespaceObjects(false);
    } else if (existing.count() == count && !block->createsWhitespaceObjects()) {
        block->setCreatesWhitespaceObjects(true);
        previous->setCreatesWhitespaceObjects(true);
    }
    // A character kept while its separator had no object would stay without one: a change of the option
    // makes every character anew.
    const bool rebuildAll = options.rebuildAll || (!existing.isEmpty() && block->createsWhitespaceObjects() !=
                                                                              options.createWhitespaceObjects);
    double angle = 0.0;
    if (!existing.isEmpty())
        if (Profile* face = static_cast<ObjectX*>(existing[0])->outlineProfile())
            if (InputProfile2* outline = face->inputProfile()) angle = outline->rotAngle;
    block->setProfileAngle(angle);
    const bool countDiffers = existing.count() != previousCount;
    if (countDiffers && create)
        for (int k = 0; k < count; ++k)
            if (block->charAt(k)->isSeparator()) block->charAt(k)->origIndex = -1;

    // The track manager of the document this block belongs to, if any.
    VellTrackManager* tracks = trackManager();
    if (tracks && tracks->currentScene() != scene) tracks = nullptr;
    int trackIndex = options.trackIndex;
    if (trackIndex < 0 && tracks && (!options.avoidCurrentTrack || tracks->hasPerSegmentTrack()))
        tracks->currentTrackControl(&trackIndex, nullptr, true, true);
    if (trackIndex < 0 && !existing.isEmpty())
        trackIndex = tracks ? tracks->trackIndexOfObject(existing[0]) : trackIndexOfObject(scene, existing[0]);
    if (trackIndex < 0 && tracks && create) trackIndex = addEmptyObjectTrack(*tracks);
    if (options.selectObjects) scene->clearSelection(true);

    // The previous characters' slots, found by character index in constant time.
    std::vector<char> referenced(previousCount, 0);
    for (int k = 0; k < count; ++k) {
        const TextChar* character = block->charAt(k);
        if (character->origIndex >= 0 && character->origIndex < previousCount && !character->isNew)
            referenced[character->origIndex] = 1;
    }
    ObjectListPlaces listPlaces(scene);
    std::vector<Slot> slots(previousCount);
    std::vector<int> slotOfChar(previousCount, -1);
    int consumed = 0;
    for (int i = 0; i < previousCount; ++i) {
        Slot& slot = slots[i];
        const bool separator = previous->charAt(i)->isSeparator();
        if (consumed < existing.count() && !(countDiffers && separator)) {
            const GlyphObject& kept = glyphObjects[consumed++];
            Object* object = kept.object;
            slot.object = object;
            slot.profile = kept.profile;
            slot.charIndex = kept.profile->charIndex();
            slot.styleSlot = i;
            slot.transform = object->transform();
            slot.animatesFragments = object->hasObjectFlag(kObjectAnimateFragments);
            slot.remove = slot.charIndex < 0 || slot.charIndex >= previousCount || !referenced[slot.charIndex] ||
                          (!options.createWhitespaceObjects && !countDiffers && separator) || rebuildAll;
            // The object goes before any new letter asks for its style.
            if (slot.remove) styleOfSlot(slots, &slot);
            if (slot.charIndex >= 0 && slot.charIndex < previousCount) slotOfChar[slot.charIndex] = i;
        } else if (i > 0) {
            slot.styleSlot = slots[i - 1].styleSlot;
            slot.transform = slots[i - 1].transform;
        }
    }

    // Where the block's objects go in the scene's object list: after the parent of the kept objects, where the
    // deleted ones stood, or at the front.
    Object* anchor = nullptr;
    bool beforeAnchor = false;
    bool anyKept = false;
    for (const Slot& slot : slots) anyKept = anyKept || (slot.object && !slot.remove);
    if (!existing.isEmpty()) {
        for (const Slot& slot : slots) {
            Object* parent = slot.object ? objectParentOf(slot.object) : nullptr;
            if (parent == nullptr) continue;
            if (anyKept) {
                anchor = parent;
            } else {
                // The object that stood before the first deleted one, unless it goes too.
                for (int i = listPlaces.placeOr0(slot.object) - 1; i >= 0 && anchor == nullptr; --i) {
                    Object* before = scene->objectAt(i);
                    if (glyphProfileOf(before, block) == nullptr) anchor = before;
                }
            }
            break;
        }
    } else if (options.anchorObject) {
        anchor = options.anchorObject;
        for (int i = listPlaces.placeOr0(anchor) + 1; i < scene->objectCount(); ++i) {
            Object* object = scene->objectAt(i);
            if (!object->hasAncestorOrSelf(anchor)) break;
            anchor = object;
        }
    } else if (trackIndex >= 0 && trackIndex < scene->trackCount()) {
        auto* track = static_cast<AnimTrack*>(scene->trackAt(trackIndex));
        DynArray<SceneMember*> animated;
        track->collectObjects(animated, 0.0);
        Object* last = nullptr;
        int lastIndex = -1;
        for (SceneMember* member : animated) {
            const int* place = listPlaces.find(static_cast<Object*>(member));
            if (place && *place > lastIndex) last = static_cast<Object*>(member), lastIndex = *place;
        }
        anchor = last;
        if (anchor == nullptr && track->trackNodeMember() && track->trackNodeMember()->memberKind() == kMemberObject)
            anchor = static_cast<Object*>(track->trackNodeMember());
    }

    // The objects of deleted characters leave their tracks together, then go.
    DynArray<SceneMember*> leaving;
    for (const Slot& slot : slots)
        if (slot.object && slot.remove) leaving.append(slot.object);
    if (tracks && !leaving.isEmpty()) tracks->removeObjectsFromTracks(leaving);
    for (Slot& slot : slots) {
        if (slot.object == nullptr || !slot.remove) continue;
        if (anchor == slot.object) anchor = nullptr;
        scene->destroyMember(slot.object);
        slot.object = nullptr;
    }
    if (count == 0) {
        scene->destroyMember(block);
        return -1;
    }
    const bool anchorFound = anchor != nullptr || !existing.isEmpty();
    if (!anchorFound && previousCount > 0 && slots[0].object) {
        anchor = slots[0].object;
        beforeAnchor = true;
    }

    RunFonts fonts(*block);
    ScaledGlyphOutlines glyphOutlines;
    const double* origin = block->origin();
    bool missingGlyph = false;
    // The outlines' bounds are only wanted to centre the block on its origin.
    const bool centring = create && block->isCentred();
    Bounds2 bounds;
    DynArray<Object*> run;
    // Whose placement each object of the run takes over in a per-segment pose.
    std::vector<const Slot*> placementSource;
    std::vector<char> runIsNew;
    DynArray<Object*> created;
    std::vector<PlacedCharacter> placed;
    placed.reserve(count);
    for (int k = 0; k < count; ++k) {
        TextChar* character = block->charAt(k);
        const int code = character->code;
        if (character->isSeparator() && !options.createWhitespaceObjects) {
            if (create) character->origIndex = -1;
            continue;
        }
        const TextAttr* attr = block->attributeOf(k);
        orvalis::Font* font = fonts.fontOf(attr);
        const GlyphPlacement place = placeCharacter(*character, attr, font, shift, topBaseline);
        if (!place.glyph && !place.lineBreak && code >= 32 && code <= 126) missingGlyph = true;

        const Slot* match = nullptr;
        if (character->origIndex >= 0 && character->origIndex < previousCount && slotOfChar[character->origIndex] >= 0)
            match = &slots[slotOfChar[character->origIndex]];
        const Slot* styleSource = match;
        Object* object = match ? match->object : nullptr;
        const bool isNew = !create || rebuildAll || character->isNew || character->origIndex < 0;
        if (!isNew && object == nullptr) continue; // a kept character that had no object keeps none
        if (isNew && styleSource == nullptr && previousCount > 0) styleSource = &slots[0];

        ProfileT* profile = nullptr;
        char name[256] = "";
        if (isNew && create) {
            block->charObjectName(uint16_t(code), name);
            object = new ObjectX(scene, name, ObjectX::StyleAndFaceFollow{});
            object->setSmoothnessPreview(smoothnessSource ? smoothnessSource->smoothnessPreview() : kPreviewSmoothness);
            object->setSmoothnessRender(smoothnessSource ? smoothnessSource->smoothnessRender() : kRenderSmoothness);
            if (textNull)
                object->setParentByName(textNull->name());
            else if (options.anchorObject && options.anchorObject->parent())
                object->setParentByName(options.anchorObject->parent()->name());
            char styleName[256];
            std::snprintf(styleName, sizeof styleName, "%.240s-style.1", object->name());
            scene->makeUniqueName(styleName);
            ObjectXStyle* source = styleOfSlot(slots, styleSource);
            if (source == nullptr) source = static_cast<ObjectXStyle*>(scene->findObjectStyle("defaultObjXStyle"));
            auto* style = source ? new ObjectXStyle(scene, styleName, source)
                                 : new ObjectXStyle(scene, styleName, kDefaultStyleKind);
            (void)style;
            if (styleSource && styleSource->object)
                object->setObjectFlag(kObjectAnimateFragments, styleSource->animatesFragments);
            char profileName[256] = "ProfileT";
            scene->makeUniqueName(profileName);
            profile = new ProfileT(scene, profileName, block, k);
            std::snprintf(name, sizeof name, "%s", styleName);
        } else if (object) {
            profile = match->profile;
        }

        // The outline in the block's plane, made where the profile keeps it.
        const bool glyph = place.glyph;
        const double x = place.x, y = place.y;
        const double sx = place.scaleX, sy = place.scaleY;
        // A kept letter that neither moves nor scales keeps its outline as it is, untouched.
        bool unchanged = false;
        if (!isNew && glyph && profile) {
            const TextChar* before = previous->charAt(character->origIndex);
            const double beforeY = previous->topBaseline() - before->posY;
            double rx = 1.0, ry = 1.0;
            Point2D d(0, 0);
            if (before->profileScale[0] > 1.0 || before->profileScale[1] > 1.0) {
                rx = sx / before->profileScale[0];
                ry = sy / before->profileScale[1];
                d = rotated((shift - previousShift) + character->posX - before->posX, y - beforeY, angle);
            }
            const double* pivot = block->isCentred() ? previous->lastCenterOffset() : nullptr;
            unchanged = rx == 1.0 && ry == 1.0 && d.x == (pivot ? pivot[0] : 0.0) && d.y == (pivot ? pivot[1] : 0.0);
            if (!unchanged) {
                InputProfile2& outline = profile->outline();
                if (pivot) outline.translate(-pivot[0], -pivot[1]);
                outline.translate(-before->profileOffset[0], -before->profileOffset[1]);
                outline.scale(rx, ry);
                outline.translate(before->profileOffset[0] + d.x, before->profileOffset[1] + d.y);
            }
        } else if (profile && place.lineBreak) {
            profile->outline().assign(InputProfile2());
        } else if (profile) {
            InputProfile2& outline = profile->outline();
            outline.assign(glyphOutlines.outlineOf(*character, font, place));
            outline.translate(x, y);
            if (isNew) rotateAboutZ(outline, angle);
            outline.translate(origin[0], origin[1]);
            outline.rotAngle = angle;
        }
        character->profileOffset[0] = origin[0] + x;
        character->profileOffset[1] = origin[1] + y;
        character->profileOffset[2] = 0.0;
        character->profileScale[0] = sx;
        character->profileScale[1] = sy;
        character->profileScale[2] = 1.0;
        character->baseY = y;
        const Point2D boxCentre(origin[0] + x + character->charWidth / 2.0, origin[1] + y);

        if (profile) {
            if (!unchanged) profile->setOutline(profile->outline());
            profile->setCharIndex(k);
            if (isNew) {
                static_cast<ObjectX*>(object)->setStyleAndFaceByName(name, profile->name());
            } else if (!unchanged) {
                profile->refreshInputProfile();
            }
            if (centring) {
                const Bounds2 box = Profile::outlineBox(profile->outline(), true);
                bounds.extendByPoint(box.xmin, box.ymin);
                bounds.extendByPoint(box.xmax, box.ymax);
            }
            placed.push_back({profile, character, object, boxCentre});
        }
        if (object) {
            run.append(object);
            placementSource.push_back(!textChanged && k < previousCount && !isNew ? &slots[k] : styleSource);
            runIsNew.push_back(isNew);
            if (isNew) created.append(object);
            smoothnessSource = object;
        }
        if (create) character->origIndex = k;
    }

    if (centring && bounds.xmin <= bounds.xmax) {
        const double offset[3] = {origin[0] - (bounds.xmin + bounds.xmax) / 2.0,
                                  origin[1] - (bounds.ymin + bounds.ymax) / 2.0, 0.0};
        block->setLastCenterOffset(offset);
        for (PlacedCharacter& each : placed) {
            each.profile->outline().translate(offset[0], offset[1]);
            each.profile->setOutline(each.profile->outline());
            each.character->profileOffset[0] += offset[0];
            each.character->profileOffset[1] += offset[1];
            each.boxCentre = Point2D(each.boxCentre.x + offset[0], each.boxCentre.y + offset[1]);
        }
    }

    if (create) {
        // Transforms, selection, place in the object list and track of the resulting objects.
        if (options.resetTransforms || options.updateAnimation) {
            for (const PlacedCharacter& each : placed) {
                Transform reset;
                const bool separator = each.character->isSeparator();
                const Point2D centre =
                    separator ? each.boxCentre : outlineCentre(*each.profile->inputProfile(), each.boxCentre);
                reset.setPivot(Vector3{centre.x, centre.y, 0.0});
                each.object->transform() = reset;
            }
        }
        if (options.selectObjects)
            for (Object* object : run) scene->addToSelection(object, {.notify = true});
        scene->placeObjectRun(run, anchor, beforeAnchor);
        if (options.updateAnimation && trackIndex >= 0 && trackIndex < scene->trackCount() && !created.isEmpty()) {
            DynArray<SceneMember*> joining;
            for (Object* object : created) joining.append(object);
            // Carried by the text null, the letters stay under it.
            if (tracks)
                tracks->moveObjectsToTrack(trackIndex, joining, textNull, false, true);
            else
                static_cast<AnimTrack*>(scene->trackAt(trackIndex))->addAssociatedObjects(joining, nullptr, true);
        }
        if (tracks && (options.resetTransforms || options.updateAnimation)) {
            VellTrackManager::ObjectPlacement placement;
            placement.asStart = true;
            placement.resetTweak = options.resetTransforms;
            for (int i = 0; i < run.count(); ++i)
                if (!runIsNew[i]) tracks->setObjectTransformInPoses(run[i], run[i]->transform(), placement);
        }
        if (tracks && tracks->hasPerSegmentTrack() && !options.resetTransforms && options.updateAnimation &&
            previousCount > 0)
            reposeInCurrentSegment(*tracks, run, placementSource, slots.front().transform);
        if (missingGlyph) showUserAlert(kMissingGlyphAlert);
        // The centre of the first letter in its parent's frame: its outline's box carried through its own
        // transform, at the depth of its face (evaluating the extrusion for it would cost a whole letter's build).
        double firstOffset[3] = {0, 0, 0};
        if (!placed.empty()) {
            const Bounds2 box = Profile::outlineBox(*placed.front().profile->inputProfile(), true);
            if (box.xmin <= box.xmax) {
                const Vector3 centre = placed.front().object->transform().matrix().transformPoint(
                    Vector3{(box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0, 0.0});
                firstOffset[0] = centre.x;
                firstOffset[1] = centre.y;
                firstOffset[2] = centre.z;
            }
        }
        block->setFirstCharOffset(firstOffset);
        block->setCreatesWhitespaceObjects(options.createWhitespaceObjects);
    }
    if (tracks) tracks->updateTextBlockElements(block);
    return 0;
}
