#include "panels/text/TextBlockFonts.h"

#include "foundation/Utf8Text.h"
#include "platform/win/FontResolver.h"
#include "text/Font.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovAlert.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kNamesShown = 3;
constexpr int kNamesRemembered = kNamesShown + 1;
constexpr int kCancelButton = 2;
constexpr int kNoticeStyle = 2;
// The notice stays below this many bytes, however long the missing names are.
constexpr size_t kNoticeLimit = 512;

std::string missingFontsNotice(int count, const std::vector<std::string>& remembered) {
    char head[160];
    std::snprintf(head, sizeof head, "\rUnable to find %d font%s. A substitute will be used.\rMissing fonts:\r", count,
                  count == 1 ? "" : "s");
    std::string notice = head;
    for (size_t i = 0; i < remembered.size() && i < size_t(kNamesShown); ++i) {
        // A name too long for the notice is cut, at a character boundary, to what fits with its line break.
        const size_t used = notice.size() + 1; // with the line break
        if (used + 4 >= kNoticeLimit) break;
        notice += utf8Prefix("  - " + remembered[i], kNoticeLimit - 1 - used);
        notice += "\r";
    }
    if (remembered.size() > size_t(kNamesShown) && notice.size() + 8 < kNoticeLimit) notice += "    ...";
    return notice;
}

// The codes a font is built for: every character set in the runs of that name, ascending and distinct.
DynArray<uint16_t> codesOfFont(const TextBlock& block, const char* fontName) {
    std::set<uint16_t> codes;
    for (int k = 0; k < block.charCount(); ++k) {
        const TextAttr* run = block.attributeAt(block.charAt(k)->attrIndex);
        if (run && std::string(run->fontName()) == fontName) codes.insert(block.charAt(k)->code);
    }
    DynArray<uint16_t> subset;
    for (uint16_t code : codes) subset.append(code);
    return subset;
}

orvalis::Font* buildFont(const TextBlock& block, const FontEntry& entry, const char* runFontName) {
    const int32_t kind = entry.kind == 0 ? orvalis::Type1 : entry.kind == 2 ? orvalis::OpenType : orvalis::TrueType;
    // Type 1 fonts are loaded whole; the others only for the codes the block needs.
    DynArray<uint16_t> subset;
    if (kind != orvalis::Type1) subset = codesOfFont(block, runFontName);
    // The font is known by the run's name, as the layout looks it up.
    auto* font = new orvalis::Font(false, kind, runFontName, entry.file, kind == orvalis::Type1 ? nullptr : &subset);
    if (font->status == 0) return font;
    delete font;
    return nullptr;
}

int indexOfFont(const TextBlock& block, const char* name) {
    for (int i = 0; i < block.fontCount(); ++i)
        if (block.fontAt(i)->name == name) return i;
    return -1;
}

void substituteRun(TextAttr& run) {
    const std::string name = substituteFontName();
    if (name.empty()) return;
    run.setFontName(name.c_str());
    run.fontIndex = std::max(0, InstalledFontList::findFont(name.c_str()));
}

} // namespace

std::string substituteFontName() {
    const TextAttr defaults;
    if (InstalledFontList::findFont(defaults.fontName()) >= 0) return defaults.fontName();
    // The default face is one of the old system faces; fontconfig knows the installed face that stands for it.
    kinemora::win::FontRequest request;
    request.face = defaults.fontName();
    request.height = 14;
    if (auto resolved = kinemora::win::resolveFont(request);
        resolved && InstalledFontList::findFont(resolved->family().c_str()) >= 0)
        return resolved->family();
    const FontEntry* first = InstalledFontList::entryAt(0);
    return first ? first->family : std::string();
}

bool checkMissingFonts(TextBlock* block, ovWindow* window, bool showNotice, bool substitute) {
    if (block == nullptr) return true;
    std::vector<std::string> missingNames;
    std::vector<std::string> remembered;
    for (int i = 0; i < block->attributeCount(); ++i) {
        TextAttr* run = block->attributeAt(i);
        const int position = InstalledFontList::findFont(run->fontName());
        run->fontIndex = std::max(0, position);
        if (position >= 0) continue;
        if (std::find(missingNames.begin(), missingNames.end(), run->fontName()) == missingNames.end()) {
            missingNames.emplace_back(run->fontName());
            if (remembered.size() < size_t(kNamesRemembered)) remembered.emplace_back(run->fontName());
        }
        if (substitute) substituteRun(*run);
    }
    if (!showNotice || missingNames.empty()) return true;
    const std::string notice = missingFontsNotice(int(missingNames.size()), remembered);
    return ovAlert(window, notice.c_str(), "OK", "Cancel", nullptr, kNoticeStyle, nullptr) != kCancelButton;
}

void rebuildTextBlockFonts(TextBlock* block) {
    if (block == nullptr) return;
    block->clearFonts();
    for (int i = 0; i < block->attributeCount(); ++i) {
        TextAttr* run = block->attributeAt(i);
        // A run of an installed face finds it by name: its index may still be the one a file stored.
        if (const int position = InstalledFontList::findFont(run->fontName()); position >= 0) run->fontIndex = position;
        const FontEntry* entry = InstalledFontList::entryAt(run->fontIndex);
        if (entry == nullptr) {
            // An index the list does not have (an empty or rebuilt list): the font is missing.
            substituteRun(*run);
            entry = InstalledFontList::entryAt(InstalledFontList::findFont(run->fontName()));
        }
        if (entry == nullptr) {
            run->fontIndex = 0;
            continue;
        }
        const int found = indexOfFont(*block, run->fontName());
        if (found >= 0) {
            run->fontIndex = found;
            continue;
        }
        orvalis::Font* font = buildFont(*block, *entry, run->fontName());
        run->fontIndex = font ? block->fontCount() : 0;
        if (font) block->appendFont(font);
    }
}

DynArray<TextAttr*> newTextAttrArray(int count) {
    DynArray<TextAttr*> array;
    for (int i = 0; i < count; ++i) array.append(new TextAttr);
    return array;
}

void freeTextAttrArray(DynArray<TextAttr*>& array) {
    for (TextAttr* attr : array) delete attr;
    array.clear();
}

int renumberTextChars(TextBlock* block) {
    if (block == nullptr) return 0;
    for (int k = 0; k < block->charCount(); ++k) block->charAt(k)->origIndex = k;
    return block->charCount();
}

void refreshRunFontIndexes(TextBlock* block) {
    if (block == nullptr) return;
    for (int i = 0; i < block->attributeCount(); ++i) {
        TextAttr* run = block->attributeAt(i);
        run->fontIndex = std::max(0, InstalledFontList::findFont(run->fontName()));
    }
}
