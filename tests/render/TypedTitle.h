// A title typed into a new text block and turned into objects as the 3D Text window's OK turns it: the block's
// fonts loaded, its lines laid out, then one extruded object per visible character with a character profile of
// the block, placed where the block lays the character out, under a text null of the block's name. What the
// objects look like comes from the scene's "defaultObjXStyle", which every character's style copies.
#pragma once

#include "app/VellObjectManager.h"
#include "extrude/ObjectX.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/TextBlockLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace typedtitle {

struct TitleText {
    const char* officialName;
    std::string text;
    const char* fontName; // an installed face's full name, else its family
    double size;          // scene units per em
    int maxWidth;         // the text box's width, wide enough to hold the text on one line
};

struct TypedTitle {
    TextBlock* block = nullptr;
    ObjectP* textNull = nullptr;
    std::vector<ObjectX*> characters; // in character order
};

// The full name of the face the font menus list for the name, as the 3D Text window's font menu sets it on
// the text; empty when no installed face answers to it.
inline std::string installedFontName(const char* name) {
    InstalledFontList::build(false);
    // A list that another part of the same program set to faces of its own is read from the machine again.
    if (InstalledFontList::findFont(name) < 0) InstalledFontList::build(true);
    const FontEntry* entry = InstalledFontList::entryAt(InstalledFontList::findFont(name));
    return entry ? entry->fullName : std::string();
}

// The block stays null when the font is not installed.
inline TypedTitle typeTitle(SceneX& scene, const TitleText& typed) {
    TypedTitle title;
    const std::string font = installedFontName(typed.fontName);
    if (font.empty()) return title;
    VellObjectManager objects;
    const std::string member = std::string(typed.officialName) + " Block";
    TextBlock* block = new TextBlock(&scene, member.c_str());
    block->setOfficialName(typed.officialName);
    block->setMaxWidth(typed.maxWidth);
    // What the text was before the window opened on it: nothing yet.
    std::unique_ptr<TextBlock> before = objects.snapshotTextBlock(block);
    TextAttr* run = block->appendAttribute(nullptr);
    run->setFontName(font.c_str());
    run->size = typed.size;
    for (unsigned char code : typed.text) block->appendChar(new TextChar(code))->attrIndex = 0;

    rebuildTextBlockFonts(block);
    layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
    block->updateTopBaseline();
    VellObjectManager::TextRebuildOptions options;
    options.resetTransforms = true;
    options.selectObjects = true;
    options.updateAnimation = true;
    if (objects.rebuildTextObjects(block, before.get(), options) < 0) return title;
    objects.linkTextBlocks(&scene);

    title.block = block;
    DynArray<Object*> glyphs;
    VellObjectManager::collectIndexedGlyphObjects(block, glyphs);
    for (Object* glyph : glyphs) title.characters.push_back(static_cast<ObjectX*>(glyph));
    title.textNull = dynamic_cast<ObjectP*>(scene.findObject(block->officialName()));
    return title;
}

// The box the characters fill in the world, by the render geometry.
inline Bounds3 worldBoundsOf(const std::vector<ObjectX*>& characters, int variant) {
    Bounds3 all;
    for (ObjectX* character : characters) all.extendByBounds(character->worldGeometryBounds(variant));
    return all;
}

} // namespace typedtitle
