// Light swatches.
#include "document/VellLightStyle.h"

#include "document/SwatchStudio.h"
#include "document/UndoSteps.h"
#include "foundation/NameTable.h"
#include "shading/LightX.h"
#include "toolkit/ovPicture.h"

// Adds to the member swatch what is particular to lights: the traits naming its kind, the rendered
// thumbnail and the transfer of settings to another record. The constructors only pass these
// traits and their arguments to the base. Rendering and applying both reach the light through
// light(), which gives null when the member is no LightX, so each checks it first.
const VellMemberStyle::Traits VellLightStyle::kTraits = {kSwatchLight, "VellLightStyle", "New Light.", "Light Swatch",
                                                         kMemberLight};

namespace {

void fillLightStyleKeywords(NameTable& table) {
    VellStyle::registerStyleKeywords(table);
}

} // namespace

VellLightStyle::VellLightStyle(SceneX* scene) : VellMemberStyle(scene, kTraits, false) {}

VellLightStyle::VellLightStyle(SceneX* scene, VellLightStyle& source, const char* name, int mode)
    : VellMemberStyle(scene, kTraits, source, name, mode) {}

VellLightStyle::VellLightStyle(SceneX* scene, SceneMember* light, int mode)
    : VellMemberStyle(scene, kTraits, light, mode) {}

NameTable* VellLightStyle::keywordTable() {
    static KeywordTable keywords(fillLightStyleKeywords);
    return keywords.table();
}

VellStyle* VellLightStyle::copyOn(SceneX* scene, const char* name, int mode) {
    return new VellLightStyle(scene, *this, name, mode);
}

LightX* VellLightStyle::light() const {
    return dynamic_cast<LightX*>(member());
}

ovPicture* VellLightStyle::renderThumbnail(int width, int height) {
    LightX* own = light();
    if (own == nullptr || studio() == nullptr) return nullptr;
    // release gives up the studio's ownership, and the record takes the picture over.
    setThumbnail(studio()->renderLight(*own, width, height).release());
    setThumbnailDirty(false);
    return currentThumbnail();
}

void VellLightStyle::applyTo(VellStyle& target) {
    auto* targetLight = dynamic_cast<LightX*>(target.member());
    if (targetLight == nullptr) return;
    if (LightX* own = light()) {
        // The undo step comes before copyLight so that it holds the target's old settings.
        recordMemberUndo(targetLight, false);
        const bool visible = targetLight->hasNodeFlag(kNodeVisible);
        targetLight->copyLight(own);
        targetLight->setVisible(visible);
    }
    ovPicture* picture = currentThumbnail();
    // The target gets a picture of its own, since each record owns its thumbnail. A missing or
    // zero-width picture clears the target's instead.
    target.setThumbnail(picture != nullptr && picture->width() > 0 ? new ovPicture(picture, 0, 0) : nullptr);
}
