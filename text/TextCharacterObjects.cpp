// The 3D objects of a text's characters: their names, and the paragraph, line and word groups the animation
// animates.
#include "foundation/NameTable.h"
#include "scene/Object.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Copies at most `room` characters of the text to out and answers the end of the copy. The names are made for
// every letter of a title, so they are put together directly rather than formatted.
char* putCut(char* out, const char* text, size_t room) {
    const size_t length = strnlen(text, room);
    std::memcpy(out, text, length);
    return out + length;
}

} // namespace

// Builds the wanted name in a local buffer and answers whether `name` was changed. `name` must
// hold a terminated string on entry and have room for up to 256 bytes.
bool TextBlock::charObjectName(uint16_t code, char* name) const {
    // The block's name (backslashes read as folder marks, so they become '/'), cut to leave room for the suffix.
    char single[3] = {' ', char(code), '\0'};
    // Printable codes keep this form, so code 65 gives " A"; the quote, the space, the return and
    // codes outside 33 to 126 get a word or a substitute instead.
    const char* suffix = single;
    // The cut leaves room for the longest suffix in the 256 bytes: 240 + 7 for " Return" makes
    // 247, and 230 + 18 for " Empty Placeholder" makes 248.
    size_t keep = 240;
    if (emptyPlaceholder_)
        keep = 230, suffix = " Empty Placeholder";
    else if (code == 32)
        suffix = " space";
    else if (code == 34)
        suffix = " ''";
    else if (code == 13)
        suffix = " Return";
    else if (code <= 32 || code >= 127)
        suffix = " Char";
    char wanted[256];
    char* end = putCut(wanted, officialName_, std::min(keep, sizeof officialName_ - 1));
    // Done before the suffix is added, so the name of a backslash character still ends in a
    // backslash.
    for (char* p = wanted; p != end; ++p)
        if (*p == '\\') *p = '/';
    end = putCut(end, suffix, sizeof wanted - 1 - size_t(end - wanted));
    *end = '\0';
    const size_t length = size_t(end - wanted);
    // Only the first `length` characters are compared: a name that continues after the wanted
    // text, such as one given an ending to make it unique, counts as right and is not renamed.
    if (std::strncmp(name, wanted, length) == 0) return false;
    std::memcpy(name, wanted, length + 1);
    if (scene()->nameTable().find(name) != nullptr) scene()->makeUniqueName(name);
    return true;
}

// Answers true only for a glyph whose block is of kind kMemberTextBlock, which is what makes the
// downcast valid. On false, `block` is set to null, so callers need not clear it first.
bool TextBlock::getGlyphTextBlock(Object* object, TextBlock** block) {
    SceneTextBlock* found = nullptr;
    bool glyph = object && object->getGlyphTextBlock(&found) && found && found->memberKind() == kMemberTextBlock;
    if (block) *block = glyph ? static_cast<TextBlock*>(found) : nullptr;
    return glyph;
}

// A block's null object is matched to its block by name, so the two names must agree; any other
// object is asked for the block it is a glyph of. Null when neither leads to a TextBlock.
TextBlock* TextBlock::textBlockOfObject(Object* object) {
    if (!object) return nullptr;
    if (isTextBlockNullObject(object)) {
        SceneTextBlock* block = object->scene()->findTextBlockByOfficialName(object->name());
        return block && block->memberKind() == kMemberTextBlock ? static_cast<TextBlock*>(block) : nullptr;
    }
    TextBlock* block = nullptr;
    return getGlyphTextBlock(object, &block) ? block : nullptr;
}

// Appends in scene order without clearing `objects`. The group walks depend on this order, since
// they compare each glyph with the one just before it.
void TextBlock::collectGlyphObjects(DynArray<Object*>& objects) const {
    SceneX* owner = scene();
    for (int i = 0; i < owner->objectCount(); ++i) {
        Object* object = owner->objectAt(i);
        TextBlock* block = nullptr;
        if (getGlyphTextBlock(object, &block) && block == this) objects.append(object);
    }
}

bool TextBlock::appendGlyphObjects(DynArray<Object*>& objects) const {
    collectGlyphObjects(objects);
    return true;
}

// The -1 for a glyph without a character equals neither a return nor a separator code, so such a
// glyph never closes a group by its code.
int TextBlock::codeOfGlyph(Object* object) const {
    const TextChar* character = charAt(object->glyphCharIndex());
    return character ? character->code : -1;
}

// The caller's last group is the cursor: its last object tells where the next group starts, and an
// empty group starts from the first glyph. At the end it returns null with `group` emptied, so
// passing that group again starts over.
const TextBlock::GroupWalk* TextBlock::startNextGroup(DynArray<Object*>& group, int* start) const {
    // Must be read before the clear, which removes the only record of where the walk stands.
    const Object* previous = group.isEmpty() ? nullptr : group[group.count() - 1];
    group.clear();
    GroupWalk* walk = groupWalk_.get();
    // The cached walk serves only while the scene's object count is unchanged and it knows the
    // previous glyph. An empty group therefore rebuilds it, so each new walk starts from the
    // current glyphs and lines.
    const bool known = walk != nullptr && previous != nullptr && walk->objectCount == scene()->objectCount() &&
                       walk->positions.count(previous) > 0;
    if (!known) {
        if (walk == nullptr) groupWalk_ = std::make_unique<GroupWalk>();
        walk = groupWalk_.get();
        DynArray<Object*> glyphs;
        collectGlyphObjects(glyphs);
        walk->glyphs.assign(glyphs.begin(), glyphs.end());
        walk->positions.clear();
        for (size_t i = 0; i < walk->glyphs.size(); ++i) walk->positions.emplace(walk->glyphs[i], int(i));
        walk->lineStarts.clear();
        for (const TextLine& line : lines_) walk->lineStarts.push_back(line.firstChar);
        // nextLineGroup searches these with upper_bound, which needs them in rising order.
        std::sort(walk->lineStarts.begin(), walk->lineStarts.end());
        walk->objectCount = scene()->objectCount();
    }
    const int count = int(walk->glyphs.size());
    if (previous == nullptr) {
        *start = 0;
    } else {
        // After a rebuild the previous glyph may no longer be in the scene; the start is then put
        // at the end and the walk stops.
        const auto found = walk->positions.find(previous);
        *start = found == walk->positions.end() ? count : found->second + 1;
    }
    return *start < count ? walk : nullptr;
}

// A paragraph keeps the returns that end it, also several in a row: for glyphs A, return, return,
// B the first group holds three objects and B opens the next.
bool TextBlock::nextParagraphGroup(DynArray<Object*>& group) const {
    int start = 0;
    const GroupWalk* walk = startNextGroup(group, &start);
    if (walk == nullptr) return false;
    const std::vector<Object*>& glyphs = walk->glyphs;
    group.append(glyphs[start]);
    bool afterReturn = codeOfGlyph(glyphs[start]) == 13;
    int previous = glyphs[start]->glyphCharIndex();
    for (size_t k = size_t(start) + 1; k < glyphs.size(); ++k) {
        int index = glyphs[k]->glyphCharIndex();
        bool isReturn = codeOfGlyph(glyphs[k]) == 13;
        if (afterReturn && !isReturn) break;
        bool returnBetween = false;
        // Returns may have no object of their own, so the characters skipped between two glyphs
        // are searched for one as well.
        for (int c = previous + 1; c < index && !returnBetween; ++c) returnBetween = charAt(c) && charAt(c)->code == 13;
        if (returnBetween) break;
        group.append(glyphs[k]);
        afterReturn = afterReturn || isReturn;
        previous = index;
    }
    return true;
}

// Breaks where a line starts after the previous glyph and at or before this one. With line starts
// 0 and 5, going from character 3 to 6 finds 5, which is not above 6, so 6 opens a new group.
bool TextBlock::nextLineGroup(DynArray<Object*>& group) const {
    int start = 0;
    const GroupWalk* walk = startNextGroup(group, &start);
    if (walk == nullptr) return false;
    const std::vector<Object*>& glyphs = walk->glyphs;
    const std::vector<int>& lineStarts = walk->lineStarts;
    group.append(glyphs[start]);
    int previous = glyphs[start]->glyphCharIndex();
    for (size_t k = size_t(start) + 1; k < glyphs.size(); ++k) {
        int index = glyphs[k]->glyphCharIndex();
        // A line that starts at a character without an object (a space) still ends the line before it.
        auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), previous);
        if (next != lineStarts.end() && *next <= index) break;
        group.append(glyphs[k]);
        previous = index;
    }
    return true;
}

// A word keeps the separators that follow it. For "ab cd" with an object for the space, the groups
// are 0 to 2 and 3 to 4; without one, the jump from 1 to 3 makes the break and the first group is
// 0 to 1.
bool TextBlock::nextWordGroup(DynArray<Object*>& group) const {
    int start = 0;
    const GroupWalk* walk = startNextGroup(group, &start);
    if (walk == nullptr) return false;
    const std::vector<Object*>& glyphs = walk->glyphs;
    group.append(glyphs[start]);
    bool closed = TextChar::isSeparatorCode(codeOfGlyph(glyphs[start]));
    int previous = glyphs[start]->glyphCharIndex();
    for (size_t k = size_t(start) + 1; k < glyphs.size(); ++k) {
        int index = glyphs[k]->glyphCharIndex();
        bool separator = TextChar::isSeparatorCode(codeOfGlyph(glyphs[k]));
        if (index != previous + 1 || (closed && !separator)) break;
        group.append(glyphs[k]);
        closed = closed || separator;
        previous = index;
    }
    return true;
}
