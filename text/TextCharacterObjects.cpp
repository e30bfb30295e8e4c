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

bool TextBlock::charObjectName(uint16_t code, char* name) const {
    char base[256];
    std::snprintf(base, sizeof base, "%s", officialName_);
    for (char* p = base; *p; ++p)
        if (*p == '\\') *p = '/';
    char wanted[256];
    if (emptyPlaceholder_)
        std::snprintf(wanted, sizeof wanted, "%.230s Empty Placeholder", base);
    else if (code == 32)
        std::snprintf(wanted, sizeof wanted, "%.240s space", base);
    else if (code == 34)
        std::snprintf(wanted, sizeof wanted, "%.240s ''", base);
    else if (code > 32 && code < 127)
        std::snprintf(wanted, sizeof wanted, "%.240s %c", base, char(code));
    else if (code == 13)
        std::snprintf(wanted, sizeof wanted, "%.240s Return", base);
    else
        std::snprintf(wanted, sizeof wanted, "%.240s Char", base);
    if (std::strncmp(name, wanted, std::strlen(wanted)) == 0) return false;
    std::snprintf(name, 256, "%s", wanted);
    if (scene()->nameTable().find(name) != nullptr) scene()->makeUniqueName(name);
    return true;
}

bool TextBlock::getGlyphTextBlock(Object* object, TextBlock** block) {
    SceneTextBlock* found = nullptr;
    bool glyph = object && object->getGlyphTextBlock(&found) && found && found->memberKind() == kMemberTextBlock;
    if (block) *block = glyph ? static_cast<TextBlock*>(found) : nullptr;
    return glyph;
}

TextBlock* TextBlock::textBlockOfObject(Object* object) {
    if (!object) return nullptr;
    if (isTextBlockNullObject(object)) {
        SceneTextBlock* block = object->scene()->findTextBlockByOfficialName(object->name());
        return block && block->memberKind() == kMemberTextBlock ? static_cast<TextBlock*>(block) : nullptr;
    }
    TextBlock* block = nullptr;
    return getGlyphTextBlock(object, &block) ? block : nullptr;
}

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

int TextBlock::codeOfGlyph(Object* object) const {
    const TextChar* character = charAt(object->glyphCharIndex());
    return character ? character->code : -1;
}

bool TextBlock::startNextGroup(DynArray<Object*>& group, DynArray<Object*>& glyphs, int* start) const {
    collectGlyphObjects(glyphs);
    *start = 0;
    if (!group.isEmpty()) {
        int last = glyphs.indexOf(group[group.count() - 1]);
        *start = last < 0 ? glyphs.count() : last + 1;
    }
    group.clear();
    return *start < glyphs.count();
}

bool TextBlock::nextParagraphGroup(DynArray<Object*>& group) const {
    DynArray<Object*> glyphs;
    int start = 0;
    if (!startNextGroup(group, glyphs, &start)) return false;
    group.append(glyphs[start]);
    bool afterReturn = codeOfGlyph(glyphs[start]) == 13;
    int previous = glyphs[start]->glyphCharIndex();
    for (int k = start + 1; k < glyphs.count(); ++k) {
        int index = glyphs[k]->glyphCharIndex();
        bool isReturn = codeOfGlyph(glyphs[k]) == 13;
        if (afterReturn && !isReturn) break;
        bool returnBetween = false;
        for (int c = previous + 1; c < index && !returnBetween; ++c) returnBetween = charAt(c) && charAt(c)->code == 13;
        if (returnBetween) break;
        group.append(glyphs[k]);
        afterReturn = afterReturn || isReturn;
        previous = index;
    }
    return true;
}

bool TextBlock::nextLineGroup(DynArray<Object*>& group) const {
    DynArray<Object*> glyphs;
    int start = 0;
    if (!startNextGroup(group, glyphs, &start)) return false;
    std::vector<int> lineStarts;
    lineStarts.reserve(size_t(lines_.count()));
    for (const TextLine& line : lines_) lineStarts.push_back(line.firstChar);
    std::sort(lineStarts.begin(), lineStarts.end());
    group.append(glyphs[start]);
    int previous = glyphs[start]->glyphCharIndex();
    for (int k = start + 1; k < glyphs.count(); ++k) {
        int index = glyphs[k]->glyphCharIndex();
        // A line that starts at a character without an object (a space) still ends the line before it.
        auto next = std::upper_bound(lineStarts.begin(), lineStarts.end(), previous);
        if (next != lineStarts.end() && *next <= index) break;
        group.append(glyphs[k]);
        previous = index;
    }
    return true;
}

bool TextBlock::nextWordGroup(DynArray<Object*>& group) const {
    DynArray<Object*> glyphs;
    int start = 0;
    if (!startNextGroup(group, glyphs, &start)) return false;
    group.append(glyphs[start]);
    bool closed = TextChar::isSeparatorCode(codeOfGlyph(glyphs[start]));
    int previous = glyphs[start]->glyphCharIndex();
    for (int k = start + 1; k < glyphs.count(); ++k) {
        int index = glyphs[k]->glyphCharIndex();
        bool separator = TextChar::isSeparatorCode(codeOfGlyph(glyphs[k]));
        if (index != previous + 1 || (closed && !separator)) break;
        group.append(glyphs[k]);
        closed = closed || separator;
        previous = index;
    }
    return true;
}
