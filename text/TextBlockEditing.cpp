// Editing and querying the text of a block. Every operation keeps each character's run index within the run list.
#include "text/TextBlock.h"

#include "text/Font.h"

#include <algorithm>
#include <vector>

namespace {

// Paragraph searches stop at a return alone, while textToBuffer treats a return and a line feed
// alike.
constexpr uint16_t kReturn = 13;
constexpr uint16_t kLineFeed = 10;

} // namespace

TextAttr* TextBlock::ownAttribute(int index) const {
    const TextChar* character = charAt(index);
    return character ? attributeAt(character->attrIndex) : nullptr;
}

// Looks one character ahead at most: of two returns in a row, the first takes the second's own
// run. A return at the very end has no follower and keeps its own run.
TextAttr* TextBlock::attributeOf(int index) const {
    const TextChar* character = charAt(index);
    if (!character) return nullptr;
    // A return ends its paragraph in the style of the text that follows it.
    if (character->code == kReturn && index + 1 < chars_.count()) return ownAttribute(index + 1);
    return attributeAt(character->attrIndex);
}

// Moves the characters from "from" up to, but not including, "end" to a copy of their run,
// stopping early at the first one that names another run. With run indexes 0 0 0 0 1,
// splitRunAt(2, 4) appends run 2 and leaves 0 0 2 2 1.
void TextBlock::splitRunAt(int from, int end) {
    const TextChar* first = charAt(from);
    TextAttr* run = first ? attributeAt(first->attrIndex) : nullptr;
    if (!run) return;
    int runIndex = first->attrIndex;
    auto* copy = new TextAttr;
    copy->assign(*run);
    attrs_.append(copy);
    int copyIndex = attrs_.count() - 1;
    for (int k = from; k < end && k < chars_.count() && chars_[k]->attrIndex == runIndex; ++k)
        chars_[k]->attrIndex = copyIndex;
}

void TextBlock::insertChar(int index, uint16_t code, const TextAttr& attribute, bool newRun) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > chars_.count()) return;
    auto* character = new TextChar(code);
    TextAttr* previous = attributeOf(index - 1);
    TextAttr* next = attributeOf(index);
    if (!newRun && previous && previous->equals(attribute)) {
        character->attrIndex = chars_[index - 1]->attrIndex;
    } else if (!newRun && next && next->equals(attribute)) {
        character->attrIndex = chars_[index]->attrIndex;
    } else {
        auto* run = new TextAttr;
        run->assign(attribute);
        attrs_.append(run);
        // Taken before the tail's copy is appended below, because that append changes the count.
        character->attrIndex = attrs_.count() - 1;
        // Inside one run the part after the insertion point becomes a run of its own.
        if (previous && previous == next) {
            // The new character is not in chars_ yet, so the tail still starts at index. Inserting
            // at 2 into run indexes 0 0 0 0 gives the character run 1 and the tail run 2: 0 0 1 2
            // 2.
            int runIndex = chars_[index - 1]->attrIndex;
            auto* copy = new TextAttr;
            copy->assign(*attrs_[runIndex]);
            attrs_.append(copy);
            for (int k = index; k < chars_.count() && chars_[k]->attrIndex == runIndex; ++k)
                chars_[k]->attrIndex = attrs_.count() - 1;
        }
    }
    chars_.insertAfter(character, index - 1);
}

void TextBlock::deleteRange(int first, int count) {
    // A negative start shortens the range: first -2 with count 5 deletes characters 0 to 2.
    if (first < 0) {
        count += first;
        first = 0;
    }
    count = std::min(count, chars_.count() - first);
    if (count <= 0) return;
    for (int k = first; k < first + count; ++k) delete chars_[k];
    chars_.removeAt(first, count);
    compactAttributes();
}

void TextBlock::deleteBefore(int index) {
    if (index < 1 || index > chars_.count()) return;
    delete chars_[index - 1];
    chars_.removeAt(index - 1, 1);
    compactAttributes();
}

// Returns whether the block holds no text afterwards. It does not compact the runs, so the run
// indexes of the remaining characters stay as they were.
bool TextBlock::deleteCharacter(int index) {
    if (index < 0 || index >= chars_.count()) return chars_.isEmpty();
    if (TextBlock* editor = editorBlock()) {
        for (int k = 0; k < editor->chars_.count(); ++k) {
            if (editor->chars_[k]->origIndex == index) {
                delete editor->chars_[k];
                editor->chars_.removeAt(k, 1);
                break;
            }
        }
        // Later links move down with the text they name: after character 3 goes, links 2 3 4 5
        // become 2 3 4. Unlinked characters hold -1 and are not touched.
        for (TextChar* character : editor->chars_)
            if (character->origIndex > index) --character->origIndex;
    }
    delete chars_[index];
    chars_.removeAt(index, 1);
    return chars_.isEmpty();
}

void TextBlock::isolateRange(int first, int count) {
    int end = first + count;
    // Both tests compare run pointers, not styles, and must come before either split: after the
    // first split the two sides of the end no longer share a run, and the tail would stay joined
    // to the head.
    bool splitBefore = first >= 1 && attributeOf(first - 1) && attributeOf(first - 1) == attributeOf(first);
    bool splitAfter = end >= 1 && attributeOf(end) && attributeOf(end - 1) == attributeOf(end);
    // Isolating two characters at 2 in 0 0 0 0 0 0 gives 0 0 1 1 0 0, then 0 0 1 1 2 2.
    if (splitBefore) splitRunAt(first, end);
    if (splitAfter) splitRunAt(end, chars_.count());
}

void TextBlock::compactAttributes() {
    // -1 marks an unused run and 0 a used one, until the loop below stores the final positions.
    // With runs 0 and 2 in use out of three, the table ends as 0, -1, 1.
    std::vector<int> newIndex(attrs_.count(), -1);
    for (const TextChar* character : chars_)
        if (character->attrIndex >= 0 && character->attrIndex < attrs_.count()) newIndex[character->attrIndex] = 0;
    int kept = 0;
    for (int i = 0; i < attrs_.count(); ++i) {
        if (newIndex[i] < 0) {
            delete attrs_[i];
            continue;
        }
        newIndex[i] = kept;
        // kept is never above i, so this overwrites no run still to be visited.
        attrs_[kept++] = attrs_[i];
    }
    attrs_.setCount(kept);
    for (TextChar* character : chars_)
        if (character->attrIndex >= 0 && character->attrIndex < int(newIndex.size()))
            character->attrIndex = newIndex[character->attrIndex];
}

// Both results are inclusive. With the one separator at 5 in eleven characters, index 7 gives 6
// and 10. Between two separators last falls one below first; an empty block gives 0 and 0.
void TextBlock::wordBounds(int index, int* first, int* last) const {
    int count = chars_.count();
    int end = std::max(index, 0);
    while (end < count && !chars_[end]->isSeparator()) ++end;
    int start = std::min(index, count) - 1;
    while (start >= 0 && !chars_[start]->isSeparator()) --start;
    *first = std::clamp(start + 1, 0, std::max(count - 1, 0));
    *last = std::clamp(end - 1, 0, std::max(count - 1, 0));
}

// The end is exclusive and leaves out the return. An index on a return belongs to the paragraph
// that return closes.
void TextBlock::paragraphBounds(int index, int* first, int* end) const {
    int count = chars_.count();
    int stop = std::max(index, 0);
    while (stop < count && chars_[stop]->code != kReturn) ++stop;
    int start = std::min(index, count) - 1;
    while (start >= 0 && chars_[start]->code != kReturn) --start;
    *first = std::clamp(start + 1, 0, count);
    *end = std::clamp(stop, 0, count);
}

int TextBlock::separatorCount() const {
    int separators = 0;
    for (const TextChar* character : chars_) separators += character->isSeparator() ? 1 : 0;
    return separators;
}

int TextBlock::visibleCount() const {
    return chars_.count() - separatorCount();
}

bool TextBlock::isBlank() const {
    return visibleCount() == 0;
}

// Gives 1 when all characters are left aligned, 2 when all are right aligned, and 0 for a mixture,
// another alignment or no text.
int TextBlock::uniformAlignment() const {
    if (chars_.isEmpty()) return 0;
    bool allLeft = true, allRight = true;
    for (int k = 0; k < chars_.count(); ++k) {
        const TextAttr* run = ownAttribute(k);
        int alignment = run ? run->alignment : -1;
        allLeft = allLeft && alignment == TextAttr::kLeft;
        allRight = allRight && alignment == TextAttr::kRight;
    }
    return allLeft ? 1 : allRight ? 2 : 0;
}

void TextBlock::updateTopBaseline() {
    if (chars_.isEmpty()) {
        topBaseline_ = 0;
        return;
    }
    double top = 100000000.0;
    for (const TextChar* character : chars_) top = std::min(top, character->posY);
    topBaseline_ = top;
}

int TextBlock::renumberChars() {
    for (int k = 0; k < chars_.count(); ++k) {
        chars_[k]->origIndex = k;
        chars_[k]->isNew = false;
    }
    return chars_.count();
}

// No character has index -1, so deleteCharacter finds no match for a cleared link.
void TextBlock::clearCharLinks() {
    for (TextChar* character : chars_) character->origIndex = -1;
}

void TextBlock::textToBuffer(char* buffer, int size) const {
    if (!buffer || size <= 0) return;
    int written = 0;
    int nextLine = 1; // the first line starts without a break
    for (int k = 0; k < chars_.count() && written < size - 1; ++k) {
        uint16_t code = chars_[k]->code;
        // Wrapped lines have no return in the text, so the break comes from the line table.
        if (nextLine < lines_.count() && lines_[nextLine].firstChar == k) {
            buffer[written++] = char(kReturn);
            ++nextLine;
            // The break may have used the last free place; the terminator still needs one.
            if (written >= size - 1) break;
        }
        if (code == kReturn || code == kLineFeed) {
            buffer[written++] = char(kReturn);
            // The return already broke the line, so the start that follows it must not add a
            // second break.
            ++nextLine;
        } else {
            buffer[written++] = char(code & 0xFF);
        }
    }
    buffer[written] = 0;
}
