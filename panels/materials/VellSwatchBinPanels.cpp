// The commands of the lighting-style, light and material bins.
#include "panels/materials/VellSwatchBinPanels.h"

#include "document/SwatchLibraries.h"
#include "document/SwatchList.h"
#include "document/VellLightStyle.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellStyle.h"
#include "foundation/BusyCursor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"

namespace {

// Carries out the menu commands that the lighting-style, light and material bins do not share with
// the others. Each runKindCommand gets the values that the common handler did not take, works on
// the first selected swatch or on the whole list, and then tells the panels that show the result.
// It answers true for a value it knows, even when there was nothing to act on, and false for the
// rest.
constexpr int kLightEditor = 9;
constexpr int k3DPreview = 1;
constexpr int kMaterialEditor = 6;
constexpr int kMaterialDocks = 7;

} // namespace

bool VellLightingStylePanel::runKindCommand(int value, const ovEvent&) {
    constexpr int kSave = 10311, kApply = 10312;
    SwatchList& styles = *list();
    if (value == kSave) {
        SceneX* scene = libraries()->currentScene();
        if (scene == nullptr) return true;
        VellStyle* made = manager()->adopt(new VellLightingStyle(manager()->libraryScene(), scene));
        // A refused style ends the command before selecting and writing, so the selection and the
        // stored library stay as they were.
        if (!styles.add(made, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin)) {
            delete made;
            return true;
        }
        // Selected with false, so the new style replaces the earlier selection instead of joining
        // it.
        styles.select(made, false);
        writeLibrary(made, false);
        selectionChanged(0);
        return true;
    }
    if (value == kApply) {
        // Applying records the lights' undo step itself: a command that applies nothing leaves no step.
        auto* first = static_cast<VellLightingStyle*>(styles.firstSelected());
        if (first != nullptr) libraries()->lightingStyles().applyToScene(first, libraries()->currentScene());
        return true;
    }
    return false;
}

bool VellLightStylePanel::runKindCommand(int value, const ovEvent&) {
    constexpr int kApplyToLight = 1;
    if (value != kApplyToLight) return false;
    SwatchPanelModel& panels = libraries()->panels();
    // The cast gives null both for an empty selection and for a style of another type, so one test
    // covers both.
    auto* first = dynamic_cast<VellLightStyle*>(list()->firstSelected());
    // The light's own undo step is taken by the apply, so nothing applied leaves no step.
    if (first == nullptr || !panels.isOpen(kLightEditor) || panels.lightEditor == nullptr) return true;
    first->applyTo(*panels.lightEditor);
    // Told after the apply, so that the editor and the preview read the changed light.
    context_.tell(kLightEditor, 0);
    context_.tell(k3DPreview, 1);
    return true;
}

bool VellMaterialStylePanel::runKindCommand(int value, const ovEvent& event) {
    constexpr int kSelectAllUnused = 10316;
    if (value != kSelectAllUnused) return false;
    // Without Shift the question is not asked. Answering No does not cancel the command: it goes
    // on to select the unused swatches, as without Shift.
    const bool rebuild = (event.shift || ovIsShiftDown()) &&
                         libraries()->ask("\rRebuild all Material swatches?", "Yes", "No", nullptr) == 1;
    if (rebuild) {
        SwatchList& styles = *list();
        BusyCursor busy(true, false);
        for (int i = 0; i < styles.count(); ++i) {
            VellStyle* style = styles.at(i);
            const ovPicture* current = style->currentThumbnail();
            // The size is read before the thumbnail is marked dirty, so the new picture keeps the
            // dimensions of the old one. A style without a picture takes the bin's standard swatch
            // size.
            const int width = current != nullptr ? current->width() : kind().swatchWidth;
            const int height = current != nullptr ? current->height() : kind().rowHeight;
            // Marking comes first, so that the request that follows renders anew instead of
            // answering the kept picture.
            style->setThumbnailDirty(true);
            style->thumbnail(width, height);
            busy.step();
        }
        restoreArrowCursor();
        rebuildBin(true, false);
        refreshSwatchControls(nullptr);
        writeLibrary(nullptr, false);
        return true;
    }
    libraries()->materials().selectUnusedSwatches();
    redrawSwatches();
    context_.tell(kMaterialEditor, 1);
    return true;
}

// Called at the end of onCommand, after the list and the selection have changed.
void VellMaterialStylePanel::afterEvent() {
    context_.tell(kMaterialDocks, 0);
    context_.tell(kMaterialEditor, 0);
}
