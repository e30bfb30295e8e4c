// Object-style swatches.
#include "document/VellObjectStyle.h"

#include "document/SwatchStudio.h"
#include "extrude/ObjectXStyle.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "toolkit/ovPicture.h"

#include <cstring>

// Keeps what an object-style swatch has beyond its scene member: a description, an update mark and
// the choice of thumbnail scene. writeLeadLines stores these as three keyword lines, and the
// handlers in the keyword table take the same words back into the record. The style itself is
// reached through styleMember(), on which rendering and the missing-image questions depend.
const VellMemberStyle::Traits VellObjectStyle::kTraits = {kSwatchObjectStyle, "VellObjectStyle", "New Object Style.",
                                                          "Object Style Swatch", kMemberObjectStyle};

VellObjectStyle::VellObjectStyle(SceneX* scene) : VellMemberStyle(scene, kTraits, true) {}

// needsUpdate_ is not handed over: a copy starts with it false, even when the source is marked.
VellObjectStyle::VellObjectStyle(SceneX* scene, VellObjectStyle& source, const char* name, int mode)
    : VellMemberStyle(scene, kTraits, source, name, mode), description_(source.description_),
      useDefaultScene_(source.useDefaultScene_) {}

VellObjectStyle::VellObjectStyle(SceneX* scene, SceneMember* style, int mode, bool useDefaultScene)
    : VellMemberStyle(scene, kTraits, style, mode), useDefaultScene_(useDefaultScene) {}

// The three handlers cast their object to VellObjectStyle unchecked, so this table must serve
// records of this class alone.
void VellObjectStyle::fillKeywords(NameTable& table) {
    VellStyle::registerStyleKeywords(table);
    registerKeywordIn(table, "Description", readDescription);
    registerKeywordIn(table, "UseDefaultScene", readUseDefaultScene);
    registerKeywordIn(table, "NeedsUpdate", readNeedsUpdate);
}

NameTable* VellObjectStyle::keywordTable() {
    static KeywordTable keywords(fillKeywords);
    return keywords.table();
}

VellStyle* VellObjectStyle::copyOn(SceneX* scene, const char* name, int mode) {
    return new VellObjectStyle(scene, *this, name, mode);
}

// Null when there is no member or it is of another class, so callers test the result.
ObjectXStyle* VellObjectStyle::styleMember() const {
    return dynamic_cast<ObjectXStyle*>(member());
}

void VellObjectStyle::setDescription(const char* text) {
    takeDescription(description_, text);
}

// Without a style or a studio the old thumbnail and its dirty mark stay as they are. release()
// gives the new picture to the record, so the pointer answered is only borrowed.
ovPicture* VellObjectStyle::renderThumbnail(int width, int height) {
    ObjectXStyle* own = styleMember();
    if (own == nullptr || studio() == nullptr) return nullptr;
    setThumbnail(studio()->renderObjectStyle(*own, useDefaultScene_, width, height).release());
    setThumbnailDirty(false);
    return currentThumbnail();
}

bool VellObjectStyle::hasMissingImages() {
    ObjectXStyle* own = styleMember();
    return own != nullptr && own->hasMissingImages();
}

void VellObjectStyle::collectMissingImages(DynArray<AString>& list) {
    // Emptied first, so that a swatch without a style leaves no entries from an earlier call.
    list.setCount(0);
    if (ObjectXStyle* own = styleMember()) own->collectMissingImages(list);
}

void VellObjectStyle::writeLeadLines(CommandIO* io) {
    writeDescriptionLine(io, description_);
    io->writeFormattedLine("UseDefaultScene %d\n", useDefaultScene_ ? 1 : 0);
    io->writeFormattedLine("NeedsUpdate %d\n", needsUpdate_ ? 1 : 0);
}

// The width alone marks the wide form. Keeping 64 of 110 columns from column 23 on uses columns 23
// to 86 and drops 23 on either side.
void VellObjectStyle::finishRead() {
    const ovPicture* picture = currentThumbnail();
    if (picture != nullptr && picture->width() == kWideThumbnailWidth)
        cropThumbnail(kWideThumbnailFirstColumn, kThumbnailWidth, kThumbnailHeight);
}

int VellObjectStyle::readDescription(CommandIO* io, CommandEnabler* object) {
    char text[CommandIO::tokenSize];
    if (io->readToken(text, sizeof text) != 0) return -1;
    static_cast<VellObjectStyle*>(object)->setDescription(text);
    return 0;
}

int VellObjectStyle::readUseDefaultScene(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    // Reached only once a value was read, so a failed line leaves the flag as it was; any number
    // but 0 turns it on.
    static_cast<VellObjectStyle*>(object)->useDefaultScene_ = value != 0;
    return 0;
}

int VellObjectStyle::readNeedsUpdate(CommandIO* io, CommandEnabler* object) {
    int value = 0;
    if (io->readSwitch(&value) != 0) return -1;
    static_cast<VellObjectStyle*>(object)->needsUpdate_ = value != 0;
    return 0;
}
