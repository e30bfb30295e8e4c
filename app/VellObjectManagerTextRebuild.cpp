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
#include "geometry/CurveBlockArena.h"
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

using TextRebuildOptions = VellObjectManager::TextRebuildOptions;

// One rebuild of a block's character objects against the snapshot of the block as it was, in the steps it takes:
// what the previous objects say, the track, the previous characters' slots, where the objects go, the objects
// that go, the characters placed one by one, the block centred, and the resulting objects' transforms, list
// places and tracks.
class TextObjectsRebuild {
public:
    TextObjectsRebuild(TextBlock* block, TextBlock* previous, const TextRebuildOptions& options)
        : scene_(block->scene()), block_(block), previous_(previous), options_(options), count_(block->charCount()),
          previousCount_(previous->charCount()), create_(options.createObjects), listPlaces_(scene_), fonts_(*block) {}

    // -1 when the block has no characters left and was deleted, else 0.
    int run() {
        readPreviousObjects();
        chooseTrack();
        fillSlots();
        findAnchor();
        if (!removeGoneObjects()) return -1;
        placed_.reserve(count_);
        {
            // The letters' outlines are written one after another: their blocks are carved in a row rather
            // than taken one by one, and lie together for the letters' later evaluation.
            CurveBlockArena outlineBlocks;
            for (int k = 0; k < count_; ++k) rebuildCharacter(k);
        }
        centreOnOrigin();
        if (create_) finishObjects();
        if (tracks_) tracks_->updateTextBlockElements(block_);
        return 0;
    }

private:
    // The objects the characters had, and what they say about the whitespace option and the outlines' angle.
    void readPreviousObjects() {
        textChanged_ = count_ != previousCount_;
        for (int k = 0; !textChanged_ && k < count_; ++k)
            textChanged_ = block_->charAt(k)->code != previous_->charAt(k)->code;
        textNull_ = scene_->findObject(block_->officialName());
        block_->updateTopBaseline();
        topBaseline_ = block_->topBaseline();
        shift_ = textBlockShift(*block_);
        previousShift_ = textBlockShift(*previous_);

        glyphObjects_ = glyphObjectsByIndex(block_, previousCount_);
        const int existing = int(glyphObjects_.size());
        const int nonSeparators = count_ - block_->separatorCount();
        if (existing == nonSeparators) {
            block_->setCreatesWhitespaceObjects(false);
            previous_->setCreatesWhitespaceObjects(false);
        } else if (existing == count_ && !block_->createsWhitespaceObjects()) {
            block_->setCreatesWhitespaceObjects(true);
            previous_->setCreatesWhitespaceObjects(true);
        }
        // A character kept while its separator had no object would stay without one: a change of the option
        // makes every character anew.
        rebuildAll_ = options_.rebuildAll ||
                      (existing > 0 && block_->createsWhitespaceObjects() != options_.createWhitespaceObjects);
        if (existing > 0)
            if (Profile* face = static_cast<ObjectX*>(firstExisting())->outlineProfile())
                if (InputProfile2* outline = face->inputProfile()) angle_ = outline->rotAngle;
        block_->setProfileAngle(angle_);
        countDiffers_ = existing != previousCount_;
        if (countDiffers_ && create_)
            for (int k = 0; k < count_; ++k)
                if (block_->charAt(k)->isSeparator()) block_->charAt(k)->origIndex = -1;
    }

    Object* firstExisting() const { return glyphObjects_.empty() ? nullptr : glyphObjects_.front().object; }

    // The track manager of the document this block belongs to, if any, and the track new objects join.
    void chooseTrack() {
        tracks_ = VellObjectManager::trackManager();
        if (tracks_ && tracks_->currentScene() != scene_) tracks_ = nullptr;
        trackIndex_ = options_.trackIndex;
        if (trackIndex_ < 0 && tracks_ && (!options_.avoidCurrentTrack || tracks_->hasPerSegmentTrack()))
            tracks_->currentTrackControl(&trackIndex_, nullptr, true, true);
        if (trackIndex_ < 0 && firstExisting())
            trackIndex_ =
                tracks_ ? tracks_->trackIndexOfObject(firstExisting()) : trackIndexOfObject(scene_, firstExisting());
        if (trackIndex_ < 0 && tracks_ && create_) trackIndex_ = addEmptyObjectTrack(*tracks_);
        if (options_.selectObjects) scene_->clearSelection(true);
    }

    // The previous characters' slots, found by character index in constant time.
    void fillSlots() {
        std::vector<char> referenced(previousCount_, 0);
        for (int k = 0; k < count_; ++k) {
            const TextChar* character = block_->charAt(k);
            if (character->origIndex >= 0 && character->origIndex < previousCount_ && !character->isNew)
                referenced[character->origIndex] = 1;
        }
        slots_.resize(previousCount_);
        slotOfChar_.assign(previousCount_, -1);
        size_t consumed = 0;
        for (int i = 0; i < previousCount_; ++i) {
            Slot& slot = slots_[i];
            const bool separator = previous_->charAt(i)->isSeparator();
            if (consumed < glyphObjects_.size() && !(countDiffers_ && separator)) {
                const GlyphObject& kept = glyphObjects_[consumed++];
                Object* object = kept.object;
                slot.object = object;
                slot.profile = kept.profile;
                slot.charIndex = kept.profile->charIndex();
                slot.styleSlot = i;
                slot.transform = object->transform();
                slot.animatesFragments = object->hasObjectFlag(kObjectAnimateFragments);
                slot.remove = slot.charIndex < 0 || slot.charIndex >= previousCount_ || !referenced[slot.charIndex] ||
                              (!options_.createWhitespaceObjects && !countDiffers_ && separator) || rebuildAll_;
                // The object goes before any new letter asks for its style.
                if (slot.remove) styleOfSlot(slots_, &slot);
                if (slot.charIndex >= 0 && slot.charIndex < previousCount_) slotOfChar_[slot.charIndex] = i;
            } else if (i > 0) {
                slot.styleSlot = slots_[i - 1].styleSlot;
                slot.transform = slots_[i - 1].transform;
            }
        }
    }

    // Where the block's objects go in the scene's object list: after the parent of the kept objects, where the
    // deleted ones stood, or at the front.
    void findAnchor() {
        bool anyKept = false;
        for (const Slot& slot : slots_) anyKept = anyKept || (slot.object && !slot.remove);
        if (!glyphObjects_.empty()) {
            for (const Slot& slot : slots_) {
                Object* parent = slot.object ? objectParentOf(slot.object) : nullptr;
                if (parent == nullptr) continue;
                if (anyKept) {
                    anchor_ = parent;
                } else {
                    // The object that stood before the first deleted one, unless it goes too.
                    for (int i = listPlaces_.placeOr0(slot.object) - 1; i >= 0 && anchor_ == nullptr; --i) {
                        Object* before = scene_->objectAt(i);
                        if (glyphProfileOf(before, block_) == nullptr) anchor_ = before;
                    }
                }
                break;
            }
        } else if (options_.anchorObject) {
            anchor_ = options_.anchorObject;
            for (int i = listPlaces_.placeOr0(anchor_) + 1; i < scene_->objectCount(); ++i) {
                Object* object = scene_->objectAt(i);
                if (!object->hasAncestorOrSelf(anchor_)) break;
                anchor_ = object;
            }
        } else if (trackIndex_ >= 0 && trackIndex_ < scene_->trackCount()) {
            anchor_ = lastObjectOfTrack(static_cast<AnimTrack*>(scene_->trackAt(trackIndex_)));
        }
    }

    // The object of the track that stands last in the object list, else the track's node when that is an object.
    Object* lastObjectOfTrack(AnimTrack* track) {
        DynArray<SceneMember*> animated;
        track->collectObjects(animated, 0.0);
        Object* last = nullptr;
        int lastIndex = -1;
        for (SceneMember* member : animated) {
            const int* place = listPlaces_.find(static_cast<Object*>(member));
            if (place && *place > lastIndex) last = static_cast<Object*>(member), lastIndex = *place;
        }
        if (last == nullptr && track->trackNodeMember() && track->trackNodeMember()->memberKind() == kMemberObject)
            last = static_cast<Object*>(track->trackNodeMember());
        return last;
    }

    // The objects of deleted characters leave their tracks together, then go. False when no character is left:
    // the block goes too.
    bool removeGoneObjects() {
        DynArray<SceneMember*> leaving;
        for (const Slot& slot : slots_)
            if (slot.object && slot.remove) leaving.append(slot.object);
        if (tracks_ && !leaving.isEmpty()) tracks_->removeObjectsFromTracks(leaving);
        for (Slot& slot : slots_) {
            if (slot.object == nullptr || !slot.remove) continue;
            if (anchor_ == slot.object) anchor_ = nullptr;
            scene_->destroyMember(slot.object);
            slot.object = nullptr;
        }
        if (count_ == 0) {
            scene_->destroyMember(block_);
            return false;
        }
        const bool anchorFound = anchor_ != nullptr || !glyphObjects_.empty();
        if (!anchorFound && previousCount_ > 0 && slots_[0].object) {
            anchor_ = slots_[0].object;
            beforeAnchor_ = true;
        }
        origin_ = block_->origin();
        // The outlines' bounds are only wanted to centre the block on its origin.
        centring_ = create_ && block_->isCentred();
        return true;
    }

    // A new character object with its own style (copied from the style source's) and character profile;
    // styleName receives the style's name.
    GlyphObject makeCharacterObject(int k, int code, const Slot* styleSource, char (&styleName)[256]) {
        char name[256] = "";
        block_->charObjectName(uint16_t(code), name);
        Object* object = new ObjectX(scene_, name, ObjectX::StyleAndFaceFollow{});
        object->setSmoothnessPreview(smoothnessSource_ ? smoothnessSource_->smoothnessPreview() : kPreviewSmoothness);
        object->setSmoothnessRender(smoothnessSource_ ? smoothnessSource_->smoothnessRender() : kRenderSmoothness);
        if (textNull_)
            object->setParentByName(textNull_->name());
        else if (options_.anchorObject && options_.anchorObject->parent())
            object->setParentByName(options_.anchorObject->parent()->name());
        std::snprintf(styleName, sizeof styleName, "%.240s-style.1", object->name());
        scene_->makeUniqueName(styleName);
        ObjectXStyle* source = styleOfSlot(slots_, styleSource);
        if (source == nullptr) source = static_cast<ObjectXStyle*>(scene_->findObjectStyle("defaultObjXStyle"));
        if (source)
            new ObjectXStyle(scene_, styleName, source);
        else
            new ObjectXStyle(scene_, styleName, kDefaultStyleKind);
        if (styleSource && styleSource->object)
            object->setObjectFlag(kObjectAnimateFragments, styleSource->animatesFragments);
        char profileName[256] = "ProfileT";
        scene_->makeUniqueName(profileName);
        return {object, new ProfileT(scene_, profileName, block_, k)};
    }

    // Brings a kept character's outline to its new place and size; false when it neither moves nor scales and
    // so stays as it is, untouched.
    bool moveKeptOutline(const TextChar& character, const GlyphPlacement& place, ProfileT& profile) {
        const TextChar* before = previous_->charAt(character.origIndex);
        const double beforeY = previous_->topBaseline() - before->posY;
        double rx = 1.0, ry = 1.0;
        Point2D d(0, 0);
        if (before->profileScale[0] > 1.0 || before->profileScale[1] > 1.0) {
            rx = place.scaleX / before->profileScale[0];
            ry = place.scaleY / before->profileScale[1];
            d = rotated((shift_ - previousShift_) + character.posX - before->posX, place.y - beforeY, angle_);
        }
        const double* pivot = block_->isCentred() ? previous_->lastCenterOffset() : nullptr;
        if (rx == 1.0 && ry == 1.0 && d.x == (pivot ? pivot[0] : 0.0) && d.y == (pivot ? pivot[1] : 0.0)) return false;
        InputProfile2& outline = profile.outline();
        if (pivot) outline.translate(-pivot[0], -pivot[1]);
        outline.translate(-before->profileOffset[0], -before->profileOffset[1]);
        outline.scale(rx, ry);
        outline.translate(before->profileOffset[0] + d.x, before->profileOffset[1] + d.y);
        return true;
    }

    // The glyph's outline, from the rebuild's cache of scaled outlines, in the block's plane where the profile
    // keeps it.
    void drawGlyphOutline(const TextChar& character, const orvalis::Font* font, const GlyphPlacement& place, bool isNew,
                          ProfileT& profile) {
        InputProfile2& outline = profile.outline();
        outline.assign(glyphOutlines_.outlineOf(character, font, place));
        outline.translate(place.x, place.y);
        if (isNew) rotateAboutZ(outline, angle_);
        outline.translate(origin_[0], origin_[1]);
        outline.rotAngle = angle_;
    }

    // The character k: its object kept, made or left without one, its outline placed, its placement values set.
    void rebuildCharacter(int k) {
        TextChar* character = block_->charAt(k);
        const int code = character->code;
        if (character->isSeparator() && !options_.createWhitespaceObjects) {
            if (create_) character->origIndex = -1;
            return;
        }
        const TextAttr* attr = block_->attributeOf(k);
        orvalis::Font* font = fonts_.fontOf(attr);
        const GlyphPlacement place = placeCharacter(*character, attr, font, shift_, topBaseline_);
        if (!place.glyph && !place.lineBreak && code >= 32 && code <= 126) missingGlyph_ = true;

        const Slot* match = nullptr;
        if (character->origIndex >= 0 && character->origIndex < previousCount_ &&
            slotOfChar_[character->origIndex] >= 0)
            match = &slots_[slotOfChar_[character->origIndex]];
        const Slot* styleSource = match;
        Object* object = match ? match->object : nullptr;
        const bool isNew = !create_ || rebuildAll_ || character->isNew || character->origIndex < 0;
        if (!isNew && object == nullptr) return; // a kept character that had no object keeps none
        if (isNew && styleSource == nullptr && previousCount_ > 0) styleSource = &slots_[0];

        ProfileT* profile = nullptr;
        char styleName[256] = "";
        if (isNew && create_) {
            const GlyphObject made = makeCharacterObject(k, code, styleSource, styleName);
            object = made.object;
            profile = made.profile;
        } else if (object) {
            profile = match->profile;
        }

        bool unchanged = false;
        if (!isNew && place.glyph && profile)
            unchanged = !moveKeptOutline(*character, place, *profile);
        else if (profile && place.lineBreak)
            profile->outline().assign(InputProfile2());
        else if (profile)
            drawGlyphOutline(*character, font, place, isNew, *profile);
        character->profileOffset[0] = origin_[0] + place.x;
        character->profileOffset[1] = origin_[1] + place.y;
        character->profileOffset[2] = 0.0;
        character->profileScale[0] = place.scaleX;
        character->profileScale[1] = place.scaleY;
        character->profileScale[2] = 1.0;
        character->baseY = place.y;
        const Point2D boxCentre(origin_[0] + place.x + character->charWidth / 2.0, origin_[1] + place.y);

        if (profile) {
            if (!unchanged) profile->setOutline(profile->outline());
            profile->setCharIndex(k);
            if (isNew) {
                static_cast<ObjectX*>(object)->setStyleAndFaceByName(styleName, profile->name());
            } else if (!unchanged) {
                profile->refreshInputProfile();
            }
            if (centring_) {
                const Bounds2 box = Profile::outlineBox(profile->outline(), true);
                bounds_.extendByPoint(box.xmin, box.ymin);
                bounds_.extendByPoint(box.xmax, box.ymax);
            }
            placed_.push_back({profile, character, object, boxCentre});
        }
        if (object) {
            run_.append(object);
            placementSource_.push_back(!textChanged_ && k < previousCount_ && !isNew ? &slots_[k] : styleSource);
            runIsNew_.push_back(isNew);
            if (isNew) created_.append(object);
            smoothnessSource_ = object;
        }
        if (create_) character->origIndex = k;
    }

    // A centred block moves its outlines so that their box stands centred on the block's origin.
    void centreOnOrigin() {
        if (!centring_ || bounds_.xmin > bounds_.xmax) return;
        const double offset[3] = {origin_[0] - (bounds_.xmin + bounds_.xmax) / 2.0,
                                  origin_[1] - (bounds_.ymin + bounds_.ymax) / 2.0, 0.0};
        block_->setLastCenterOffset(offset);
        for (PlacedCharacter& each : placed_) {
            each.profile->outline().translate(offset[0], offset[1]);
            each.profile->setOutline(each.profile->outline());
            each.character->profileOffset[0] += offset[0];
            each.character->profileOffset[1] += offset[1];
            each.boxCentre = Point2D(each.boxCentre.x + offset[0], each.boxCentre.y + offset[1]);
        }
    }

    // Transforms, selection, place in the object list and track of the resulting objects.
    void finishObjects() {
        if (options_.resetTransforms || options_.updateAnimation) {
            for (const PlacedCharacter& each : placed_) {
                Transform reset;
                const bool separator = each.character->isSeparator();
                const Point2D centre =
                    separator ? each.boxCentre : outlineCentre(*each.profile->inputProfile(), each.boxCentre);
                reset.setPivot(Vector3{centre.x, centre.y, 0.0});
                each.object->transform() = reset;
            }
        }
        if (options_.selectObjects)
            for (Object* object : run_) scene_->addToSelection(object, {.notify = true});
        scene_->placeObjectRun(run_, anchor_, beforeAnchor_);
        if (options_.updateAnimation && trackIndex_ >= 0 && trackIndex_ < scene_->trackCount() && !created_.isEmpty()) {
            DynArray<SceneMember*> joining;
            for (Object* object : created_) joining.append(object);
            // Carried by the text null, the letters stay under it.
            if (tracks_)
                tracks_->moveObjectsToTrack(trackIndex_, joining, textNull_, false, true);
            else
                static_cast<AnimTrack*>(scene_->trackAt(trackIndex_))->addAssociatedObjects(joining, nullptr, true);
        }
        if (tracks_ && (options_.resetTransforms || options_.updateAnimation)) {
            VellTrackManager::ObjectPlacement placement;
            placement.asStart = true;
            placement.resetTweak = options_.resetTransforms;
            for (int i = 0; i < run_.count(); ++i)
                if (!runIsNew_[i]) tracks_->setObjectTransformInPoses(run_[i], run_[i]->transform(), placement);
        }
        if (tracks_ && tracks_->hasPerSegmentTrack() && !options_.resetTransforms && options_.updateAnimation &&
            previousCount_ > 0)
            reposeInCurrentSegment(*tracks_, run_, placementSource_, slots_.front().transform);
        if (missingGlyph_) showUserAlert(kMissingGlyphAlert);
        setFirstCharOffset();
        block_->setCreatesWhitespaceObjects(options_.createWhitespaceObjects);
    }

    // The centre of the first letter in its parent's frame: its outline's box carried through its own
    // transform, at the depth of its face (evaluating the extrusion for it would cost a whole letter's build).
    void setFirstCharOffset() {
        double firstOffset[3] = {0, 0, 0};
        if (!placed_.empty()) {
            const Bounds2 box = Profile::outlineBox(*placed_.front().profile->inputProfile(), true);
            if (box.xmin <= box.xmax) {
                const Vector3 centre = placed_.front().object->transform().matrix().transformPoint(
                    Vector3{(box.xmin + box.xmax) / 2.0, (box.ymin + box.ymax) / 2.0, 0.0});
                firstOffset[0] = centre.x;
                firstOffset[1] = centre.y;
                firstOffset[2] = centre.z;
            }
        }
        block_->setFirstCharOffset(firstOffset);
    }

    SceneX* scene_;
    TextBlock* block_;
    TextBlock* previous_;
    const TextRebuildOptions& options_;
    const int count_;
    const int previousCount_;
    const bool create_;
    bool textChanged_ = false;
    Object* textNull_ = nullptr;
    double topBaseline_ = 0, shift_ = 0, previousShift_ = 0;
    // A new letter takes the smoothness of the letter object before it.
    const Object* smoothnessSource_ = nullptr;
    std::vector<GlyphObject> glyphObjects_;
    bool rebuildAll_ = false;
    bool countDiffers_ = false;
    double angle_ = 0.0;
    VellTrackManager* tracks_ = nullptr;
    int trackIndex_ = -1;
    ObjectListPlaces listPlaces_;
    std::vector<Slot> slots_;
    std::vector<int> slotOfChar_;
    Object* anchor_ = nullptr;
    bool beforeAnchor_ = false;
    RunFonts fonts_;
    ScaledGlyphOutlines glyphOutlines_;
    const double* origin_ = nullptr;
    bool missingGlyph_ = false;
    bool centring_ = false;
    Bounds2 bounds_;
    DynArray<Object*> run_;
    // Whose placement each object of the run takes over in a per-segment pose.
    std::vector<const Slot*> placementSource_;
    std::vector<char> runIsNew_;
    DynArray<Object*> created_;
    std::vector<PlacedCharacter> placed_;
};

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
    return TextObjectsRebuild(block, previousBlock ? previousBlock : block, options).run();
}
