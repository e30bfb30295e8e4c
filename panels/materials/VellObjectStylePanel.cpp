// The commands of the object-style bin.
#include "panels/materials/VellSwatchBinPanels.h"

#include <cstdio>
#include <cstring>

#include "document/MemberCopying.h"
#include "document/NameValidation.h"
#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellObjectStyle.h"
#include "document/VellObjectStyleManager.h"
#include "document/VellSwatchManager.h"
#include "extrude/ObjectXStyle.h"
#include "foundation/BusyCursor.h"
#include "scene/MaterialStack.h"
#include "panels/materials/VellSwatchControl.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"

namespace {

// Carries out the commands of the object-style bin: runKindCommand picks the action by number, and
// the work on the selection goes through optional callbacks in context_. Saving either renders the
// picture of an existing style again or asks for a name and adds a new style to the list. Changes
// to a style's picture follow one path: mark it dirty, ask for the thumbnail, refresh the swatch
// controls, write the library. The two refresh methods find the affected swatches by member or by
// material and send them down that path.
enum ObjectStyleCommand : int {
    kShowNames = 10310,
    kSave = 10311,
    kApply = 10312,
    kUnlink = 10313,
    kRemove = 10314,
    kSelectAllUnused = 10316,
};
constexpr int k3DPreview = 1;
constexpr int kThumbnailWidth = 74, kThumbnailHeight = 83;
// The parts of a style whose material stacks a material may be in.
constexpr int kStyleParts = 6;
// Rebuilding the whole bin renders at the picture's inner size.
constexpr int kRebuildWidth = 64, kRebuildHeight = 73;

} // namespace

bool VellObjectStylePanel::runKindCommand(int value, const ovEvent& event) {
    switch (value) {
    case kShowNames:
        setShowNames(!namesShown());
        rebuildBin(true, false);
        return true;
    case kSave: saveObjectStyle(event.control); return true;
    case kApply: applyObjectStyle(event.alt || ovIsAltDown()); return true;
    case kUnlink:
    case kRemove:
        // The selection is asked about only after the callback has run, so the warning depends on
        // what is selected once the style is unlinked or removed.
        if (value == kUnlink && context_.unlinkObjectStyle) context_.unlinkObjectStyle();
        if (value == kRemove && context_.removeObjectStyle) context_.removeObjectStyle();
        if (context_.hasSelection && context_.hasSelection()) context_.warn();
        return true;
    case kSelectAllUnused:
        // The question appears only while Shift is held. Any answer other than 1 falls back to
        // plain selecting, just as without Shift.
        selectAllUnused((event.shift || ovIsShiftDown()) &&
                        libraries()->ask("\rRebuild all Object Style swatches?", "Yes", "No", nullptr) == 1);
        return true;
    default: return false;
    }
}

void VellObjectStylePanel::saveObjectStyle(bool useOwnScene) {
    SceneMember* member = context_.currentObjectStyle ? context_.currentObjectStyle() : nullptr;
    if (member == nullptr) {
        libraries()->tell("\rThe primary selection does not contain an Object Style. Select a single Vector Object "
                          "or a single 3D Text character and try again.");
        return;
    }
    VellObjectStyleManager& styles = libraries()->objectStyles();
    // The member's name decides between the two cases: a style already found under it gets a new
    // picture, otherwise a new style is made.
    VellObjectStyle* style = styles.findByText(member->name());
    if (style != nullptr) {
        // The picture is marked dirty before it is asked for; the other order would ask for it
        // while it still counts as current.
        style->setThumbnailDirty(true);
        style->thumbnail(kThumbnailWidth, kThumbnailHeight);
        style->setNeedsUpdate(false);
        refreshSwatchControls(style);
    } else {
        SceneX* scene = libraries()->currentScene();
        char name[kNameBufferSize] = "Object Style";
        if (scene != nullptr) scene->makeUniqueName(name);
        // The prompt repeats until the name is accepted. Cancelling, or having no askForText
        // callback, leaves the method before any style has been created, so nothing needs to be
        // taken back.
        for (;;) {
            if (!context_.askForText || !context_.askForText("Object Style Name", "Enter Object Style Name:", name,
                                                             static_cast<int>(sizeof name)))
                return;
            const bool accepted = context_.validateName ? context_.validateName(name, kSwatchObjectStyle)
                                                        : validateNewName(scene, name, kSwatchObjectStyle);
            if (accepted) break;
        }
        style = static_cast<VellObjectStyle*>(
            styles.adopt(new VellObjectStyle(styles.libraryScene(), member, kCopyNew, !useOwnScene)));
        style->rename(name);
        // A style the list does not take is deleted here, and the method returns without
        // rebuilding the bin or writing the library.
        if (!styles.list().add(style, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin)) {
            delete style;
            return;
        }
        styles.list().select(style, false);
        rebuildBin(true, false);
    }
    writeLibrary(style, false);
}

void VellObjectStylePanel::applyObjectStyle(bool share) {
    // Only the first selected style is applied, however many are selected.
    VellStyle* first = list()->firstSelected();
    if (first == nullptr) {
        libraries()->tell(
            "\rThis object does not contain an Object Style. Select a Vector Object or 3D Text and try again.");
        return;
    }
    // The panels are told only when the callback exists and reports success.
    if (context_.applyObjectStyle && context_.applyObjectStyle(first, share)) context_.tell(k3DPreview, 1);
}

// Each call writes the library, so a refresh that touches three swatches writes it three times.
void VellObjectStylePanel::renderAndStore(VellStyle& style) {
    style.setThumbnailDirty(true);
    style.thumbnail(kThumbnailWidth, kThumbnailHeight);
    refreshSwatchControls(&style);
    writeLibrary(&style, false);
}

void VellObjectStylePanel::refreshSwatchOfStyleMember(SceneMember* member) {
    if (member == nullptr) return;
    for (int i = 0; i < swatchCount(); ++i) {
        VellStyle* style = swatchAt(i)->style();
        // Members are compared by address, not by name, and the search ends at the first swatch
        // that matches.
        if (style == nullptr || style->member() != member) continue;
        renderAndStore(*style);
        return;
    }
}

void VellObjectStylePanel::refreshSwatchesUsingMaterial(const SceneMaterial* material) {
    if (material == nullptr) return;
    for (int i = 0; i < swatchCount(); ++i) {
        VellStyle* style = swatchAt(i)->style();
        auto* member = style != nullptr ? dynamic_cast<ObjectXStyle*>(style->member()) : nullptr;
        if (member == nullptr) continue;
        for (int part = 0; part < kStyleParts; ++part) {
            MaterialStack* stack = member->ensureMaterialStack(part, true);
            // A missing stack ends the search for this style, while a stack without the material
            // only moves on to the next part.
            if (stack == nullptr) break;
            if (!stack->usesMaterial(material)) continue;
            renderAndStore(*style);
            // One matching part is enough: leaving the loop keeps a style that uses the material
            // in several parts from being rendered more than once.
            break;
        }
    }
}

// Without rebuild the unused styles are selected and redrawn. With it the selection is left to the
// bin rebuild and every swatch that has a style is rendered anew.
void VellObjectStylePanel::selectAllUnused(bool rebuild) {
    if (!rebuild) {
        list()->selectUnusedObjectStyles();
        redrawSwatches();
        return;
    }
    BusyCursor busy(true, false);
    for (int i = 0; i < swatchCount(); ++i) {
        if (VellStyle* style = swatchAt(i)->style()) {
            style->setThumbnailDirty(true);
            style->thumbnail(kRebuildWidth, kRebuildHeight);
        }
        busy.step();
    }
    // The library is written once after the loop, with no single style named, instead of once per
    // swatch as renderAndStore does.
    writeLibrary(nullptr, false);
    rebuildBin(true, false);
    restoreArrowCursor();
}
