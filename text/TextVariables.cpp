// Text variables: the object block's text is the editor block's with every markup "<<n>>" or "<<n:description>>"
// replaced by variable n.
#include "text/TextBlock.h"

#include <cstring>
#include <string>

namespace {

constexpr int kMarkupLink = TextChar::kMarkupLink;

// False at the last character too, since both places must exist; callers may then step two
// characters on.
bool isPair(const TextBlock& block, int index, uint16_t code) {
    return block.charAt(index) && block.charAt(index + 1) && block.charAt(index)->code == code &&
           block.charAt(index + 1)->code == code;
}

// The variable number a markup's number part gives: separators before it are skipped; -1 when no digit follows.
long variableNumber(const std::string& number) {
    size_t i = 0;
    while (i < number.size() && TextChar::isSeparatorCode(uint8_t(number[i]))) ++i;
    // A markup such as "<<>>" or "<<:text>>" ends here, and the -1 makes expandVariables put its
    // text back as written.
    if (i >= number.size() || number[i] < '0' || number[i] > '9') return -1;
    long value = 0;
    // Reading stops at the first other character, so "12a" gives 12. Digits are dropped once the
    // value is above 100000000, which keeps it at most 1000000009, within a 32-bit long.
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
        value = value > 100000000 ? value : value * 10 + (number[i] - '0');
    return value;
}

} // namespace

// Rebuilds this block's characters from the editor block and links each editor character to its
// copy through origIndex. Answers false without an editor block, or when a markup is left open;
// `pending` then gets the open markup's text, which is not added to the block.
bool TextBlock::expandVariables(const DynArray<AString>& variables, AString* pending) {
    TextBlock* editor = editorBlock();
    if (!editor) return false;
    char name[256];
    std::snprintf(name, sizeof name, "%s", officialName());
    editor->setOrigin(origin_);
    copyWithFonts(*editor);
    // The name was saved before the copy and is now given to both blocks, so they end with the
    // same one.
    setOfficialName(name);
    editor->setOfficialName(name);

    for (TextChar* character : chars_) delete character;
    chars_.clear();
    hasVariables_ = false;
    emptyPlaceholder_ = false;
    TextAttr fallback;
    const TextAttr* markupAttr = nullptr;
    auto append = [&](uint16_t code, const TextAttr* attribute) -> TextChar* {
        insertChar(chars_.count(), code, attribute ? *attribute : fallback, false);
        return chars_[chars_.count() - 1];
    };
    auto appendText = [&](const std::string& text) {
        for (char byte : text) append(uint8_t(byte), markupAttr);
    };

    const int count = editor->charCount();
    // Without variables nothing is replaced: markups are copied as ordinary text, and each
    // character links to the one at its own index.
    if (variables.isEmpty()) {
        for (int i = 0; i < count; ++i) {
            TextChar* source = editor->charAt(i);
            TextChar* copy = append(source->code, editor->attributeOf(i));
            int attrIndex = copy->attrIndex;
            copy->assign(*source);
            // The index insertChar chose belongs to this block's attributes, so it is put back
            // after assign.
            copy->attrIndex = attrIndex;
            copy->lineMetrics[0] = source->lineMetrics[0];
            copy->lineMetrics[1] = source->lineMetrics[1];
            source->origIndex = chars_.count() - 1;
        }
        return true;
    }

    bool inMarkup = false, afterColon = false;
    std::string literal, number;
    for (int i = 0; i < count;) {
        TextChar* source = editor->charAt(i);
        if (isPair(*editor, i, '<')) {
            // A new "<<" inside an open markup turns the earlier part into plain text, still with
            // that markup's attribute: "<<1<<2>>" gives "<<1" followed by variable 2.
            if (inMarkup) appendText(literal);
            hasVariables_ = true;
            inMarkup = true;
            afterColon = false;
            number.clear();
            literal = "<<";
            markupAttr = editor->attributeOf(i);
            source->origIndex = kMarkupLink;
            editor->charAt(i + 1)->origIndex = kMarkupLink;
            i += 2;
        } else if (!inMarkup) {
            TextChar* copy = append(source->code, editor->attributeOf(i));
            copy->posX = source->posX;
            copy->posY = source->posY;
            copy->origIndex = -1;
            std::memcpy(copy->profileOffset, source->profileOffset, sizeof copy->profileOffset);
            std::memcpy(copy->profileScale, source->profileScale, sizeof copy->profileScale);
            source->origIndex = chars_.count() - 1;
            ++i;
        } else if (isPair(*editor, i, '>')) {
            inMarkup = false;
            afterColon = false;
            long n = variableNumber(number);
            // Variables count from 1. A number of 0 or past the last variable leaves nothing in
            // the text, while a markup without a number is kept literally.
            if (n >= 1 && n <= variables.count()) {
                const AString& text = variables[int(n - 1)];
                for (int k = 0; k < text.length(); ++k) append(uint8_t(text.byteAt(k)), markupAttr);
            } else if (n < 0) {
                literal += ">>";
                appendText(literal);
            }
            source->origIndex = kMarkupLink;
            editor->charAt(i + 1)->origIndex = kMarkupLink;
            i += 2;
        } else {
            bool wasAfterColon = afterColon;
            char byte = char(source->code & 0xFF);
            literal += byte;
            if (!afterColon && source->code == ':')
                afterColon = true;
            else if (!afterColon)
                number += byte;
            // The flag from before this character is tested, so the colon itself is still linked
            // as markup, but the description after it is not.
            if (!wasAfterColon) source->origIndex = kMarkupLink;
            ++i;
        }
    }
    if (inMarkup && pending) pending->assignCString(literal.c_str());
    // When the markups leave no text at all, one space stands in, and the flag makes
    // charObjectName call its object a placeholder.
    if (chars_.isEmpty() && hasVariables_) {
        append(32, markupAttr);
        emptyPlaceholder_ = true;
    }
    return !inMarkup;
}

// Marks the delimiters as well as what lies between them, and answers whether any markup opens.
// One that is never closed marks everything to the end of the text.
bool TextBlock::markVariables() {
    bool found = false, inMarkup = false;
    for (int i = 0; i < chars_.count();) {
        bool opens = !inMarkup && isPair(*this, i, '<');
        bool closes = inMarkup && isPair(*this, i, '>');
        if (opens || closes) {
            chars_[i]->inVariable = chars_[i + 1]->inVariable = true;
            inMarkup = opens;
            found = found || opens;
            i += 2;
        } else {
            chars_[i++]->inVariable = inMarkup;
        }
    }
    return found;
}
