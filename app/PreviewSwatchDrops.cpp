// The swatch libraries' side of a swatch dropped on a view of the 3D Preview.
#include "app/PreviewSwatchDrops.h"

#include "app/OrvalisApp.h"
#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellObjectStyleManager.h"

// Without libraries or a record nothing is applied and the answer is false. False alone therefore
// does not mean a failed drop, since styles give it after being applied too.
bool applyDroppedSwatch(OrvalisApp& app, const SwatchControl& dragged, const ViewDropPoint& at, bool alt) {
    SwatchLibraries* libraries = app.swatchLibraries();
    VellStyle* record = dragged.record;
    if (libraries == nullptr || record == nullptr) return false;
    switch (dragged.kind) {
    case SwatchControl::kMaterial:
        libraries->materials().dropOnView(at.look, record, at.width, at.height, at.x, at.y, alt, at.camera);
        return true;
    case SwatchControl::kObjectStyle: {
        VellObjectStyleManager& styles = libraries->objectStyles();
        // The selection gets the first chance; the object under the point is tried only when that
        // call answers false, so one drop does not go through both.
        if (!styles.applyToSelectionAt(&at.look, record, at.width, at.height, at.x, at.y, alt, at.camera))
            styles.applyToObjectAt(at.look, record, at.width, at.height, at.x, at.y, alt, at.camera);
        return false;
    }
    case SwatchControl::kLightingStyle:
        // The downcast relies on kind alone, so a control marked kLightingStyle must carry a
        // VellLightingStyle record.
        libraries->lightingStyles().applyToScene(static_cast<VellLightingStyle*>(record), libraries->currentScene());
        return false;
    default: return false;
    }
}
