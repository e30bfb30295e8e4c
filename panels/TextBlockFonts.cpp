/*
 * Compares the font names of a text block's runs with the installed faces, and rebuilds the
 * block's loaded Font objects from those same names. The check goes run by run and may write a new
 * name into a run; the reload goes character by character and loads whatever names the runs carry
 * by then. A substitution therefore reaches the loaded fonts only when the reload runs after the
 * check, and neither function calls the other. Both leave a null block alone.
 */
#include "panels/TextBlockFonts.h"

#include "text/Font.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "toolkit/ovAlert.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kNamesShown = 3;
constexpr int kCancelButton = 2;

// The face a run whose font is missing is set in: DejaVu Sans when it is installed, else the first face.
const FontEntry* substituteFace() {
    // The fallback to entry 0 can still yield null, which the caller tests before it renames a
    // run.
    const int preferred = InstalledFontList::findFont("DejaVu Sans");
    return InstalledFontList::entryAt(preferred >= 0 ? preferred : 0);
}

bool askAboutMissingFonts(const std::vector<std::string>& missing, ovWindow* parent) {
    const int count = static_cast<int>(missing.size());
    char head[160];
    std::snprintf(head, sizeof head, "\rUnable to find %d font%s. A substitute will be used.\rMissing fonts:\r", count,
                  count == 1 ? "" : "s");
    std::string message = head;
    for (int i = 0; i < count && i < kNamesShown; ++i) message += "    " + missing[i] + "\r";
    if (count > kNamesShown) message += "    ...";
    // Only the second button counts as a refusal; any other result lets the caller go on.
    return ovAlert(parent, message.c_str(), "OK", "Cancel", nullptr, 0, nullptr) != kCancelButton;
}

} // namespace

bool checkTextBlockFonts(TextBlock* block, ovWindow* parent, bool report, bool substitute) {
    if (block == nullptr) return true;
    std::vector<std::string> missing;
    for (int i = 0; i < block->attributeCount(); ++i) {
        TextAttr* run = block->attributeAt(i);
        if (InstalledFontList::findFont(run->fontName()) >= 0) continue;
        // The name is noted before the substitution below overwrites it, and once only, so ten
        // runs in one missing font count as one font in the message.
        if (std::find(missing.begin(), missing.end(), run->fontName()) == missing.end())
            missing.emplace_back(run->fontName());
        if (!substitute) continue;
        if (const FontEntry* face = substituteFace()) run->setFontName(face->fullName.c_str());
    }
    // The runs are already renamed when the question appears; the answer decides only the return
    // value.
    if (!report || missing.empty()) return true;
    return askAboutMissingFonts(missing, parent);
}

void reloadTextBlockFonts(TextBlock* block) {
    if (block == nullptr) return;
    block->clearFonts();
    // The codes each font name is asked for, ascending as the font's subset wants them.
    std::vector<std::string> names;
    // Parallel to names: codes[i] holds the characters set in names[i].
    std::vector<std::set<uint16_t>> codes;
    for (int k = 0; k < block->charCount(); ++k) {
        const TextAttr* run = block->attributeOf(k);
        if (run == nullptr) continue;
        auto found = std::find(names.begin(), names.end(), run->fontName());
        if (found == names.end()) {
            names.emplace_back(run->fontName());
            codes.emplace_back();
            // Growing the vector may move its storage, so the iterator is taken anew.
            found = names.end() - 1;
        }
        codes[found - names.begin()].insert(block->charAt(k)->code);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const FontEntry* face = InstalledFontList::entryAt(InstalledFontList::findFont(names[i].c_str()));
        if (face == nullptr) continue;
        DynArray<uint16_t> subset;
        for (uint16_t code : codes[i]) subset.append(code);
        const int32_t kind = face->kind == 2 ? orvalis::OpenType : orvalis::TrueType;
        auto* font = new orvalis::Font(false, kind, names[i], face->file, &subset);
        // A font that fails to load is dropped alone; the remaining names are still tried.
        if (font->status != 0) {
            delete font;
            continue;
        }
        block->appendFont(font);
    }
}
