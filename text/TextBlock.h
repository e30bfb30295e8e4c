#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "foundation/NameRef.h"
#include "scene/SceneTextBlock.h"
#include "text/TextAttr.h"
#include "text/TextChar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Object;

namespace orvalis {
class Font;
}

// One laid-out line of a text block. Only the first character is stored; the layout keeps the rest.
struct TextLine {
    int xOffset = 0; // left edge of the first character from the left margin, from the alignment
    int width = 0;   // the characters' widths, trailing separators left out
    int height = 0;  // largest ascent + descent + external leading
    int ascent = 0;
    int descent = 0; // largest descent + external leading
    int firstChar = 0;
    double leading = 0; // from the previous line's baseline to this one's
    uint8_t paragraphStart = 0;
};

// The text of one 3D text object: its characters, attribute runs and fonts, the layout settings of the block and
// the line starts of the layout. Every 3D text object has an object block, whose characters become the character
// objects, and an editor block named after it that holds the text as typed, variable markup included. Each names
// the other: an object block through its editor link, an editor block through its object link.
class TextBlock : public SceneTextBlock {
public:
    // Values of the linked field.
    enum Linking { kLinkUnset = 0, kLinked = 1, kUnlinked = 2 };

    // A new block with its own editor block.
    TextBlock(SceneX* scene, const char* name);
    // An unlinked copy of the source in the source's scene, with a name of its own.
    explicit TextBlock(TextBlock* source);
    // A copy in another scene (copy modes of the scene): an editor block stays linked by name to its object block;
    // an object block gets an editor block (by name, when the source has one).
    TextBlock(SceneX* target, TextBlock* source, int mode);
    // A new block with the text of the source and its own editor block.
    TextBlock(SceneX* scene, const char* name, TextBlock* source);
    ~TextBlock() override;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "TextBlock"; }
    int memberKind() const override { return kMemberTextBlock; }
    void markUsed() override { setUsedMark(); }

    // Copies the settings, runs, characters and line records of the other block (not its fonts or links).
    void copyFrom(const TextBlock& other);
    // copyFrom and a copy of each of the other's fonts.
    void copyWithFonts(const TextBlock& other);
    // copyWithFonts and the links, so that this block pairs as the other does.
    void assign(const TextBlock& other);

    // Pairing.
    void createEditorBlock(TextBlock* source);
    void setEditorLink(SceneMember* member, bool deleteObjectBlock);
    void setObjectLink(SceneMember* member, bool deleteEditorBlock);
    bool hasEditorBlock() const { return editorBlock() != nullptr; }
    TextBlock* editorBlock() const;
    TextBlock* objectBlock() const;
    const char* editorLinkName() const { return editorLink_.name(); }
    const char* objectLinkName() const { return objectLink_.name(); }

    // The name of the text as the user knows it. The stored name unless it is empty or a generic "TextBlock...":
    // then, for a member named "<text> Block.<digits>", the <text>.
    const char* officialName() const override;
    const char* storedOfficialName() const { return officialName_; }
    void setOfficialName(const char* text);
    void setOfficialNameAndRename(const char* text);
    bool isLinked() const override { return linked_ != kUnlinked; }
    int linkState() const { return linked_; }
    void setLinkState(int state) { linked_ = state; }

    int maxWidth() const { return maxWidth_; }
    void setMaxWidth(int width) { maxWidth_ = width; }
    bool isUnicode() const { return uniCode_; }
    bool isCentred() const { return centred_; }
    bool createsWhitespaceObjects() const { return createWhitespaces_; }
    bool hasVariables() const { return hasVariables_; }
    bool isEmptyPlaceholder() const { return emptyPlaceholder_; }
    bool isTopBaselineLocked() const { return topBaselineLocked_; }
    double topBaseline() const { return topBaseline_; }
    const double* origin() const { return origin_; }
    void setOrigin(const double* origin);
    void setCentred(bool on) { centred_ = on; }
    void setCreatesWhitespaceObjects(bool on) { createWhitespaces_ = on; }
    void setTopBaselineLocked(bool on) { topBaselineLocked_ = on; }
    // Where the first character object's centre lies in its parent, and how far centring moved the characters.
    const double* firstCharOffset() const { return firstCharOffset_; }
    void setFirstCharOffset(const double* offset);
    const double* lastCenterOffset() const { return lastCenterOffset_; }
    void setLastCenterOffset(const double* offset);
    // The rotation of the character outlines in their plane, taken over from the existing objects at each
    // rebuild; not written.
    double profileAngle() const { return profileAngle_; }
    void setProfileAngle(double angle) { profileAngle_ = angle; }

    // Records.
    int charCount() const { return chars_.count(); }
    TextChar* charAt(int index) const;
    int attributeCount() const { return attrs_.count(); }
    TextAttr* attributeAt(int index) const;
    int fontCount() const { return fonts_.count(); }
    orvalis::Font* fontAt(int index) const;
    int lineCount() const { return lines_.count(); }
    const TextLine& lineAt(int index) const { return lines_[index]; }
    // The line list the layout fills.
    DynArray<TextLine>& lines() { return lines_; }

    // Appending: the block owns what it appends; null appends a new default record.
    TextAttr* appendAttribute(TextAttr* attribute);
    TextChar* appendChar(TextChar* character);
    orvalis::Font* appendFont(orvalis::Font* font);
    void appendLineStart(int firstChar);
    // Before a new layout or a new loading of the fonts.
    void clearLineStarts() { lines_.clear(); }
    void clearFonts();
    // The loaded font of a character's run (by the run's font name), or null when none is loaded.
    orvalis::Font* fontOfRun(const TextAttr& run) const;

    // Editing. Every character's run index names an existing run of the block afterwards.
    void insertChar(int index, uint16_t code, const TextAttr& attribute, bool newRun);
    void deleteRange(int first, int count);
    void deleteBefore(int index);
    bool deleteCharacter(int index);
    // The scene's removal of a glyph's character: the character and its editor copy go; true when the block has
    // no characters left.
    bool removeCharacter(int index) override { return deleteCharacter(index); }
    void isolateRange(int first, int count);
    void compactAttributes();

    // Queries.
    TextAttr* attributeOf(int index) const;
    TextAttr* ownAttribute(int index) const;
    void wordBounds(int index, int* first, int* last) const;
    void paragraphBounds(int index, int* first, int* end) const;
    int separatorCount() const;
    int visibleCount() const;
    bool isBlank() const;
    int uniformAlignment() const;
    void updateTopBaseline();
    int renumberChars();
    void clearCharLinks();
    void textToBuffer(char* buffer, int size) const;
    AString lastFontName() const;

    // Variables and character objects. The object block is rebuilt from its editor block with every variable
    // markup ("<<1:description>>") replaced by its variable's text (variable k is element k - 1); false when the
    // editor text ends inside a markup, whose text is handed back as pending, or when there is no editor block.
    bool expandVariables(const DynArray<AString>& variables, AString* pending);
    // Marks the characters of every markup for the editor's colouring; true when a markup starts in the text.
    bool markVariables();
    // The name a character object of this text wants ("Title A", "Title space", ...), given the object's current
    // name in the 256-byte buffer: false when that name already begins with it, else the buffer receives the name
    // (made unique in the scene where it is taken) and the answer is true.
    bool charObjectName(uint16_t code, char* name) const;
    // The glyph objects of this block, in the scene's object order.
    void collectGlyphObjects(DynArray<Object*>& objects) const;
    // The block's one group of the animation's BLOCK kind: all its glyph objects.
    bool appendGlyphObjects(DynArray<Object*>& objects) const;
    // Replace the previous group (empty for the first) by the next paragraph, line or word; false when none is left.
    // A walk that starts with an empty group takes the glyph objects and line starts once and keeps them while it
    // goes on, so walking all groups costs one pass over the scene, not one per group.
    bool nextParagraphGroup(DynArray<Object*>& group) const;
    bool nextLineGroup(DynArray<Object*>& group) const;
    bool nextWordGroup(DynArray<Object*>& group) const;
    // All groups of a granularity in one pass over the glyphs, the same groups as the step-by-step forms give.
    void collectElementGroups(int mode, std::vector<std::vector<Object*>>& groups) const override;
    // The text block of a glyph object; false for other objects.
    static bool getGlyphTextBlock(Object* object, TextBlock** block);
    // The text block an object stands for: a text null's block (by official name) or a glyph's block; else null.
    static TextBlock* textBlockOfObject(Object* object);

    // What reading this block from a file mended or left out (damaged links, run indexes, line starts), one note
    // each; the last is also the stream's last-error text.
    const std::vector<std::string>& readNotes() const { return readNotes_; }

private:
    friend struct TextBlockReading;

    void setDefaults();
    void clearRecords();
    TextBlock* linkedBlock(const NameRef& link) const;
    NameRef linkTo(const char* name) const;
    // Moves to a copy of the run of the character at `from` the characters from `from` on (up to `end`) that name
    // that run, stopping at the first that does not.
    void splitRunAt(int from, int end);
    // Checks the run indexes and line starts read from a file against the lists, noting what it mends.
    void checkReadRecords();
    // The glyph objects after the previous group, or false (and an empty group) when none follows it.
    // The glyph objects in the scene's order as a walk over the groups found them, where each stands, and the
    // sorted line starts.
    struct GroupWalk {
        std::vector<Object*> glyphs;
        std::unordered_map<const Object*, int> positions;
        std::vector<int> lineStarts;
        int objectCount = -1;
    };
    // The walk for the group given (begun afresh for an empty group or one the kept walk does not know) and
    // where the next group starts in it; null when no group is left.
    const GroupWalk* startNextGroup(DynArray<Object*>& group, int* start) const;
    int codeOfGlyph(Object* object) const;
    void noteReadProblem(const char* format, ...) __attribute__((format(printf, 2, 3)));

    char officialName_[256] = {};
    mutable char derivedName_[256] = {};
    bool uniCode_ = false;
    int maxWidth_ = 525;
    double topBaseline_ = 0;
    bool topBaselineLocked_ = false;
    bool centred_ = false;
    bool createWhitespaces_ = false;
    int layoutCount_ = 5;
    double objectOffset_ = 0;
    double origin_[3] = {0, 0, 0};
    DynArray<TextAttr*> attrs_{0, 10};
    DynArray<TextChar*> chars_{0, 10};
    DynArray<orvalis::Font*> fonts_{0, 10};
    DynArray<TextLine> lines_{0, 10};
    NameRef editorLink_;
    NameRef objectLink_;
    double firstCharOffset_[3] = {0, 0, 0};
    double lastCenterOffset_[3] = {0, 0, 0};
    double profileAngle_ = 0;
    bool hasVariables_ = false;
    bool emptyPlaceholder_ = false;
    int linked_ = kLinkUnset;
    // The editor block this block made for itself and that no file line has replaced yet: the one block that
    // reading a link may delete.
    TextBlock* freshEditor_ = nullptr;
    bool destroying_ = false;
    std::vector<std::string> readNotes_;
    mutable std::unique_ptr<GroupWalk> groupWalk_;
};
