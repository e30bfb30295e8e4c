// Lighting-style swatches.
#include "document/VellLightingStyle.h"

#include "document/MemberCopying.h"
#include "document/ObjectFiles.h"
#include "document/SwatchStudio.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "scene/DAGNode.h"
#include "scene/SceneX.h"
#include "toolkit/ovPicture.h"

#include <cstdio>
#include <cstring>

// Keeps a set of lights in a private scene, while the library scene supplies only the name table
// and the check for taken names. The copying constructors fill the private scene light by light; a
// style read from a file receives it whole from a nested "SceneX" block. The style's name also
// serves as that scene's name, and renaming or reading the block brings the two together. This
// constructor makes no private scene, and writing the style fails until it has one.
VellLightingStyle::VellLightingStyle(SceneX* scene) : VellStyle(scene) {
    takeName(kDefaultName);
}

VellLightingStyle::VellLightingStyle(SceneX* scene, SceneX* lightSource) : VellLightingStyle(scene) {
    // The delegated constructor has already settled the name, so the scene gets the final one. It
    // must exist before the copying, which does nothing without it.
    lightingScene_ = std::make_unique<SceneX>(name());
    copyLightsFrom(lightSource, kCopyNew);
}

VellLightingStyle::VellLightingStyle(SceneX* scene, VellLightingStyle& source, const char* name, int mode)
    : VellStyle(scene), description_(source.description_) {
    copyThumbnailFrom(source);
    setStudio(source.studio());
    // The source's name is not carried over: a null or empty argument gives the default name, made
    // unique if taken.
    takeName(name != nullptr && name[0] != '\0' ? name : kDefaultName);
    if (source.lightingScene_) {
        // The parameter hides the method, so this-> is needed to get the name actually taken and
        // not the one asked for.
        lightingScene_ = std::make_unique<SceneX>(this->name());
        copyLightsFrom(source.lightingScene_.get(), mode);
    }
}

VellLightingStyle::~VellLightingStyle() = default;

void VellLightingStyle::takeName(const char* wanted) {
    SceneX* library = scene();
    if (library == nullptr) return;
    char text[256];
    std::snprintf(text, sizeof text, "%s", wanted);
    // makeUniqueName edits its argument in place, hence the local buffer; a wanted name is cut to
    // 255 characters.
    if (library->findMember(text) != nullptr) library->makeUniqueName(text);
    // The member is null because the style stands for a whole scene of lights and not for one
    // member of the library.
    setMemberRef(NameRef(&library->nameTable(), text), nullptr);
}

void VellLightingStyle::copyLightsFrom(SceneX* source, int mode) {
    if (source == nullptr || !lightingScene_) return;
    // Only lights are taken; other members of the source scene stay behind.
    for (int i = 0; i < source->lightCount(); ++i)
        copyMemberIntoScene(lightingScene_.get(), source->lightAt(i), mode, nullptr);
}

void VellLightingStyle::fillKeywords(NameTable& table) {
    VellStyle::registerStyleKeywords(table);
    registerKeywordIn(table, "Description", readDescription);
}

NameTable* VellLightingStyle::keywordTable() {
    static KeywordTable keywords(fillKeywords);
    return keywords.table();
}

VellStyle* VellLightingStyle::copyOn(SceneX* scene, const char* name, int mode) {
    return new VellLightingStyle(scene, *this, name, mode);
}

void VellLightingStyle::setDescription(const char* text) {
    takeDescription(description_, text);
}

bool VellLightingStyle::rename(const char* newName) {
    SceneX* library = scene();
    // Unlike takeName, a taken name is refused and not altered, and nothing has changed at that
    // point.
    if (library == nullptr || newName == nullptr || library->findMember(newName) != nullptr) return false;
    if (lightingScene_) lightingScene_->setSceneName(newName);
    setMemberRef(NameRef(&library->nameTable(), newName), nullptr);
    return true;
}

ovPicture* VellLightingStyle::renderThumbnail(int width, int height) {
    if (studio() == nullptr) return nullptr;
    // The picture shows the studio's current scene; the style's own lights are not passed to it.
    setThumbnail(studio()->renderCurrentScene(width, height).release());
    setThumbnailDirty(false);
    return currentThumbnail();
}

int VellLightingStyle::writeKindBody(CommandIO* io) {
    // Fails before the first line is written, so no partial body is left in the stream.
    if (!lightingScene_) return -1;
    writeDescriptionLine(io, description_);
    lightingScene_->writeAll = 1;
    return lightingScene_->writeBlock(io);
}

int VellLightingStyle::bindReadName(const char* name) {
    SceneX* library = scene();
    if (library == nullptr) return -1;
    // The name from the file is used as it stands, without the uniqueness step of takeName, and is
    // set before the style joins the reading list.
    setMemberRef(NameRef(&library->nameTable(), name), nullptr);
    joinReadingList();
    return 0;
}

int VellLightingStyle::beginBlock(CommandIO* io, const char* word) {
    if (std::strcmp(word, "SceneX") != 0) return -1;
    // The block is read into a separate scene that replaces the old one only on success, so a
    // failed read keeps the lights the style had.
    auto read = std::make_unique<SceneX>();
    if (readSceneBlock(io, read.get()) == nullptr) return -1;
    lightingScene_ = std::move(read);
    // The scene's name replaces one set earlier by bindReadName, so the later of the two wins.
    if (SceneX* library = scene()) setMemberRef(NameRef(&library->nameTable(), lightingScene_->sceneName()), nullptr);
    return 0;
}

int VellLightingStyle::readDescription(CommandIO* io, CommandEnabler* object) {
    char text[CommandIO::tokenSize];
    if (io->readToken(text, sizeof text) != 0) return -1;
    static_cast<VellLightingStyle*>(object)->setDescription(text);
    return 0;
}
