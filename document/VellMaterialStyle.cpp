// Material swatches.
#include "document/VellMaterialStyle.h"

#include "document/SwatchStudio.h"
#include "document/UndoSteps.h"
#include "foundation/NameTable.h"
#include "shading/MaterialX.h"
#include "toolkit/ovPicture.h"

// Gives the member swatch its material side: the traits that name the kind, the thumbnail, the
// missing image files and the passing on of basic settings. Binding, renaming and writing come
// from the base class, and material() is the one way in here to the bound member. It can return
// null, so the methods that use it check first and then do nothing or return an empty result.
const VellMemberStyle::Traits VellMaterialStyle::kTraits = {kSwatchMaterial, "VellMaterialStyle", "New Material.",
                                                            "Material Swatch", kMemberMaterial};

namespace {

void fillMaterialStyleKeywords(NameTable& table) {
    VellStyle::registerStyleKeywords(table);
}

} // namespace

VellMaterialStyle::VellMaterialStyle(SceneX* scene) : VellMemberStyle(scene, kTraits, true) {}

VellMaterialStyle::VellMaterialStyle(SceneX* scene, VellMaterialStyle& source, const char* name, int mode,
                                     MemberHandover handover)
    : VellMemberStyle(scene, kTraits, source, name, mode, handover) {}

VellMaterialStyle::VellMaterialStyle(SceneX* scene, SceneMember* material, int mode)
    : VellMemberStyle(scene, kTraits, material, mode) {}

NameTable* VellMaterialStyle::keywordTable() {
    // The table is built on the first call and shared by all material swatches from then on.
    static KeywordTable keywords(fillMaterialStyleKeywords);
    return keywords.table();
}

VellStyle* VellMaterialStyle::copyOn(SceneX* scene, const char* name, int mode) {
    return new VellMaterialStyle(scene, *this, name, mode);
}

// Differs from copyOn only in the handover: with kMove the base constructor takes the source's
// thumbnail instead of copying it, so the source is left changed.
VellStyle* VellMaterialStyle::takeOn(SceneX* scene, const char* name, int mode) {
    return new VellMaterialStyle(scene, *this, name, mode, MemberHandover::kMove);
}

MaterialX* VellMaterialStyle::material() const {
    return dynamic_cast<MaterialX*>(member());
}

ovPicture* VellMaterialStyle::renderThumbnail(int width, int height) {
    MaterialX* own = material();
    if (own == nullptr || studio() == nullptr) return nullptr;
    // The release hands the picture over to the record, which owns it from here. The dirty mark is
    // cleared only once the new picture is in place.
    setThumbnail(studio()->renderMaterial(*own, width, height).release());
    setThumbnailDirty(false);
    return currentThumbnail();
}

bool VellMaterialStyle::hasMissingImages() {
    DynArray<AString> missing;
    collectMissingImages(missing);
    return missing.count() > 0;
}

void VellMaterialStyle::collectMissingImages(DynArray<AString>& list) {
    // Emptied even when there is no material, so the caller never sees entries from an earlier use
    // and hasMissingImages can rely on the count.
    list.setCount(0);
    if (MaterialX* own = material()) own->collectMissingFiles(list);
}

int VellMaterialStyle::materialStyle() const {
    MaterialX* own = material();
    return own != nullptr ? own->materialStyle() : 0;
}

void VellMaterialStyle::setMaterialStyle(int style) {
    MaterialX* own = material();
    if (own == nullptr) return;
    // The undo step has to be recorded while the material still has its old style.
    recordMemberUndo(own, false);
    own->setMaterialStyle(style);
    setThumbnailDirty(true);
}

void VellMaterialStyle::copyBasicsTo(MaterialX& target) const {
    MaterialX* own = material();
    if (own == nullptr) return;
    const RGBAColor base = own->baseColor();
    target.setBaseColor(base.r, base.g, base.b, base.a);
    // The specular call fills both values by reference; they start at zero.
    double sharpness = 0.0, brightness = 0.0;
    own->specular(sharpness, brightness);
    target.setSpecular(sharpness, brightness);
    target.setTransparency(own->transparency());
    target.setReflectivity(own->reflectivity());
    target.setBumpAmount(own->bumpAmount());
}

void VellMaterialStyle::applyTo(VellStyle& target) {
    auto* targetMaterial = dynamic_cast<MaterialX*>(target.member());
    // A target without a material still gets the thumbnail below, but no undo step.
    if (targetMaterial != nullptr) {
        recordMemberUndo(targetMaterial, false);
        copyBasicsTo(*targetMaterial);
    }
    ovPicture* picture = currentThumbnail();
    // The target gets a picture of its own, since both records keep theirs independently. A
    // missing or zero-width picture clears the target's thumbnail.
    target.setThumbnail(picture != nullptr && picture->width() > 0 ? new ovPicture(picture, 0, 0) : nullptr);
}
