// TextBlock: the text of one 3D text object: its characters, attribute runs and fonts.
#include "text/TextBlock.h"

#include "foundation/NameTable.h"
#include "scene/SceneX.h"
#include "text/Font.h"
#include "text/InstalledFontList.h"

#include <cstdio>
#include <cstring>

// Creates, copies and pairs text blocks and manages the records they own. Partners are linked by
// name through the scene's name table, so each use looks the partner up again, and linkedBlock
// decides whether what it finds counts. Runs, characters and fonts are held as owning pointers:
// copying a block makes new ones, and clearRecords deletes them. An editor block is itself made by
// copying a block, then renamed and linked back to its object block.
TextBlock::TextBlock(SceneX* scene, const char* name) : SceneTextBlock(scene, kMemberTextBlock, name) {
    createEditorBlock(nullptr);
}

// Must not create an editor block: createEditorBlock uses this constructor, and the two would call
// each other without end.
TextBlock::TextBlock(TextBlock* source) : SceneTextBlock(source->scene(), source, 2) {
    copyWithFonts(*source);
}

TextBlock::TextBlock(SceneX* target, TextBlock* source, int mode) : SceneTextBlock(target, source, mode) {
    if (mode == 5)
        copyFrom(*source);
    else
        copyWithFonts(*source);
    // A source with an object block is itself an editor block. Only the name is taken over, and
    // linkTo looks it up in the target scene.
    if (source->objectBlock()) {
        objectLink_ = linkTo(source->objectLinkName());
    } else {
        // Mode 2 passes null and so gets a new editor block; the other modes take over the name of
        // the source's editor block if it has one.
        createEditorBlock(mode == 2 ? nullptr : source);
    }
}

TextBlock::TextBlock(SceneX* scene, const char* name, TextBlock* source)
    : SceneTextBlock(scene, kMemberTextBlock, name) {
    copyWithFonts(*source);
    createEditorBlock(nullptr);
}

TextBlock::~TextBlock() {
    // Blocks whose links run in a circle (as a damaged file can make them) are each deleted once.
    destroying_ = true;
    // An object block takes its editor block with it. The link back is released first, so the
    // editor's destructor does not reach into this block.
    if (TextBlock* editor = editorBlock()) {
        editor->objectLink_.release();
        delete editor;
    }
    // An editor block goes alone: its object block stays and only loses the link.
    if (TextBlock* object = objectBlock()) object->editorLink_.release();
    editorLink_.release();
    objectLink_.release();
    clearRecords();
}

void TextBlock::clearRecords() {
    for (TextAttr* attribute : attrs_) delete attribute;
    for (TextChar* character : chars_) delete character;
    for (orvalis::Font* font : fonts_) delete font;
    attrs_.clear();
    chars_.clear();
    fonts_.clear();
    lines_.clear();
}

// Null covers every case without a usable partner: no target, the block itself, a member of
// another kind, or a block being destroyed. The kind is tested before the cast, since the name may
// belong to any member.
TextBlock* TextBlock::linkedBlock(const NameRef& link) const {
    auto* member = static_cast<SceneMember*>(link.target());
    if (!member || member == this || member->memberKind() != kMemberTextBlock) return nullptr;
    auto* block = static_cast<TextBlock*>(member);
    return block->destroying_ ? nullptr : block;
}

TextBlock* TextBlock::editorBlock() const {
    return linkedBlock(editorLink_);
}
TextBlock* TextBlock::objectBlock() const {
    return linkedBlock(objectLink_);
}

NameRef TextBlock::linkTo(const char* name) const {
    return NameRef(&scene()->nameTable(), name);
}

void TextBlock::copyFrom(const TextBlock& other) {
    if (other.officialName_[0] != 0) {
        char name[256];
        std::snprintf(name, sizeof name, "%s", other.officialName_);
        // Only a copy within one scene needs a new name; in another scene the official name is
        // kept.
        if (scene() == other.scene() && scene()->nameTable().find(name) != nullptr) scene()->makeUniqueName(name);
        setOfficialName(name);
    }
    uniCode_ = other.uniCode_;
    maxWidth_ = other.maxWidth_;
    topBaseline_ = other.topBaseline_;
    topBaselineLocked_ = other.topBaselineLocked_;
    centred_ = other.centred_;
    std::memcpy(firstCharOffset_, other.firstCharOffset_, sizeof firstCharOffset_);
    std::memcpy(lastCenterOffset_, other.lastCenterOffset_, sizeof lastCenterOffset_);
    profileAngle_ = other.profileAngle_;
    createWhitespaces_ = other.createWhitespaces_;
    layoutCount_ = other.layoutCount_;
    objectOffset_ = other.objectOffset_;
    std::memcpy(origin_, other.origin_, sizeof origin_);
    linked_ = other.linked_;
    // clearRecords would otherwise delete the very records that are about to be copied.
    if (this == &other) return;

    clearRecords();
    for (const TextAttr* source : other.attrs_) {
        auto* attribute = new TextAttr;
        attribute->assign(*source);
        int index = InstalledFontList::findFont(attribute->fontName());
        // The index follows this machine's font list; for a font that is not installed, the
        // source's index stays.
        if (index >= 0) attribute->fontIndex = index;
        attrs_.append(attribute);
    }
    for (const TextChar* source : other.chars_) {
        auto* character = new TextChar;
        character->assign(*source);
        chars_.append(character);
    }
    lines_ = other.lines_;
}

void TextBlock::copyWithFonts(const TextBlock& other) {
    copyFrom(other);
    // Without this, the loop would append to the list it is walking.
    if (this == &other) return;
    for (const orvalis::Font* source : other.fonts_) {
        auto* font = new orvalis::Font;
        font->assign(*source);
        fonts_.append(font);
    }
}

void TextBlock::assign(const TextBlock& other) {
    copyWithFonts(other);
    // A block keeps one link and releases the other, which is what tells an editor block from an
    // object block.
    if (other.objectBlock()) {
        objectLink_ = linkTo(other.objectLinkName());
        editorLink_.release();
    } else {
        editorLink_ = linkTo(other.editorLinkName());
        objectLink_.release();
    }
}

void TextBlock::createEditorBlock(TextBlock* source) {
    if (source && source->editorBlock()) {
        editorLink_ = linkTo(source->editorLinkName());
        return;
    }
    // An existing editor block is the better model, as it holds the text as typed; otherwise the
    // new editor starts from this block's own text.
    TextBlock* model = editorBlock() ? editorBlock() : this;
    auto* editor = new TextBlock(model);
    char name[300];
    // "Title" gives "Title - Editor TextBlock". The cut at 230 bytes keeps the name to 249 at
    // most, which leaves room in the buffer for a unique ending.
    std::snprintf(name, sizeof name, "%.230s - Editor TextBlock", model->name());
    if (NameRef(&scene()->nameTable(), name).target() != nullptr) scene()->makeUniqueName(name);
    // The rename has to come before editorLink_ is set, because the link is made from the editor's
    // name.
    editor->rename(name);
    editor->objectLink_ = editor->linkTo(this->name());
    editor->editorLink_.release();
    editorLink_ = linkTo(editor->name());
    freshEditor_ = editor;
}

void TextBlock::setEditorLink(SceneMember* member, bool deleteObjectBlock) {
    editorLink_ = member ? linkTo(member->name()) : NameRef();
    if (deleteObjectBlock) delete objectBlock();
    objectLink_.release();
}

void TextBlock::setObjectLink(SceneMember* member, bool deleteEditorBlock) {
    objectLink_ = member ? linkTo(member->name()) : NameRef();
    if (deleteEditorBlock) delete editorBlock();
    editorLink_.release();
}

const char* TextBlock::officialName() const {
    if (std::strncmp(officialName_, "TextBlock", 9) == 0) return officialName_;
    // A member named "<text> Block.<digits>": the unique-name form of the "<text> Block" the official name gave it.
    const char* memberName = const_cast<TextBlock*>(this)->name();
    const char* block = std::strstr(memberName, " Block.");
    // Finds the last " Block.", so that a text containing the same words stays whole: "A Block.1
    // Block.002" gives "A Block.1".
    for (const char* next = block; next; next = std::strstr(next + 1, " Block.")) block = next;
    if (!block || block[7] == 0 || std::strspn(block + 7, "0123456789") != std::strlen(block + 7)) return officialName_;
    // The result lives in a buffer of this block and is overwritten the next time a name is
    // derived.
    std::snprintf(derivedName_, sizeof derivedName_, "%.*s", int(block - memberName), memberName);
    return derivedName_;
}

void TextBlock::setOfficialName(const char* text) {
    std::snprintf(officialName_, sizeof officialName_, "%s", text ? text : "");
}

void TextBlock::setOfficialNameAndRename(const char* text) {
    setOfficialName(text);
    char name[300];
    // "Title" renames the member to "Title Block", the form from which officialName can take the
    // text back.
    std::snprintf(name, sizeof name, "%.240s Block", officialName_);
    rename(name);
}

void TextBlock::setOrigin(const double* origin) {
    // Reads three doubles, so the argument must point to at least that many; the two offset
    // setters below do the same.
    std::memcpy(origin_, origin, sizeof origin_);
}

void TextBlock::setFirstCharOffset(const double* offset) {
    std::memcpy(firstCharOffset_, offset, sizeof firstCharOffset_);
}

void TextBlock::setLastCenterOffset(const double* offset) {
    std::memcpy(lastCenterOffset_, offset, sizeof lastCenterOffset_);
}

// An index outside the list gives null, so callers can ask for the neighbour of the first or last
// character without testing first.
TextChar* TextBlock::charAt(int index) const {
    return index >= 0 && index < chars_.count() ? chars_[index] : nullptr;
}

TextAttr* TextBlock::attributeAt(int index) const {
    return index >= 0 && index < attrs_.count() ? attrs_[index] : nullptr;
}

orvalis::Font* TextBlock::fontAt(int index) const {
    return index >= 0 && index < fonts_.count() ? fonts_[index] : nullptr;
}

TextAttr* TextBlock::appendAttribute(TextAttr* attribute) {
    attrs_.append(attribute ? attribute : new TextAttr);
    return attrs_[attrs_.count() - 1];
}

TextChar* TextBlock::appendChar(TextChar* character) {
    chars_.append(character ? character : new TextChar);
    return chars_[chars_.count() - 1];
}

orvalis::Font* TextBlock::appendFont(orvalis::Font* font) {
    fonts_.append(font ? font : new orvalis::Font);
    return fonts_[fonts_.count() - 1];
}

// Pointers handed out by fontAt and fontOfRun are invalid after this. The runs are not affected,
// as they refer to fonts by name.
void TextBlock::clearFonts() {
    for (orvalis::Font* font : fonts_) delete font;
    fonts_.clear();
}

// The name must match exactly, and of two fonts with the same name the one appended first is
// found.
orvalis::Font* TextBlock::fontOfRun(const TextAttr& run) const {
    for (orvalis::Font* font : fonts_)
        if (font->name == run.fontName()) return font;
    return nullptr;
}

void TextBlock::appendLineStart(int firstChar) {
    TextLine line;
    line.firstChar = firstChar;
    lines_.append(line);
}

// The last font is the one appended most recently; a block without fonts gives an empty string.
AString TextBlock::lastFontName() const {
    return fonts_.isEmpty() ? AString() : AString::fromCString(fonts_[fonts_.count() - 1]->name.c_str());
}
