// A font pane over a small installed-font list in a recording owner, with favourites kept in memory.
#pragma once

#include "ControlOwner.h"
#include "document/VellTextManager.h"
#include "panels/text/FontFavoriteStore.h"
#include "panels/text/VellFontPane.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "toolkit/ovEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace fontpanetest {

// Each favourite is a copy held through its own pointer, so the addresses given out by at() and
// array() survive when the vector grows. They end when remove() destroys the entry.
class MemoryFavorites : public FontFavoriteStore {
public:
    int count() const override { return int(kept.size()); }
    // The index is not checked; callers keep it between 0 and count() - 1.
    TextAttr* at(int index) const override { return kept[size_t(index)].get(); }
    void append(const TextAttr& favourite) override { kept.push_back(std::make_unique<TextAttr>(favourite)); }
    void remove(int index) override { kept.erase(kept.begin() + index); }
    // Saving is only counted, so a test can tell whether and how often the pane asked for it.
    void save() override { ++saves; }
    // The pointers are borrowed from kept, so an array taken before a removal must not be used
    // after it.
    DynArray<TextAttr*> array() const {
        DynArray<TextAttr*> out;
        for (const auto& favourite : kept) out.append(favourite.get());
        return out;
    }
    std::vector<std::unique_ptr<TextAttr>> kept;
    int saves = 0;
};

inline InstalledFace face(const char* file, const char* family, const char* fullName) {
    InstalledFace f;
    f.file = file;
    f.family = family;
    f.fullName = fullName;
    return f;
}

// DejaVu Sans in two faces, DejaVu Serif alone, and Nimbus Roman in two faces.
inline void installSmallList() {
    InstalledFontList::buildFrom({
        face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans", "DejaVu Sans"),
        face("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans", "DejaVu Sans Bold"),
        face("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVu Serif", "DejaVu Serif"),
        face("/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf", "Nimbus Roman", "Nimbus Roman"),
        face("/usr/share/fonts/opentype/urw-base35/NimbusRoman-Bold.otf", "Nimbus Roman", "Nimbus Roman Bold"),
    });
}

inline ovEvent key(int code, bool control = false) {
    ovEvent event;
    event.eventKind = ovEvent::kKeyDown;
    event.key = code;
    event.control = control;
    return event;
}

struct FontPaneFixture {
    // The favourites named after their fonts, then the menu and the pane over it.
    void build(const std::vector<const char*>& favouriteFonts, bool realList = false) {
        // With realList the installed-font list is left as it stands, for a test that supplies or
        // reads its own.
        if (!realList) installSmallList();
        for (const char* font : favouriteFonts) {
            TextAttr favourite;
            favourite.setFontName(font);
            // A font named "DejaVu Sans" gives the display name "DejaVu Sans-72", so the
            // favourite's label differs from the font's own name.
            favourite.setDisplayName((std::string(font) + "-72").c_str());
            favourites.append(favourite);
        }
        // The menu is built before the pane that is placed over it, and the pane is told the
        // number of favourites afterwards.
        fonts.buildFontList(false, favourites.array());
        pane = std::make_unique<VellFontPane>(ovRect(0, 0, 400, 300), &owner, 34, fonts, &favourites);
        pane->setFavoriteCount(favourites.count(), false);
        // The owner's part of a deletion: the menu rebuilt with the favourites left.
        owner.onHeard = [this](ovEvent& event) {
            if (event.value != VellFontPane::kFavoritesChanged) return;
            fonts.buildFontList(false, favourites.array());
            pane->rowsChanged();
            pane->setFavoriteCount(favourites.count(), false);
        };
    }
    void press(int code, bool control = false) {
        ovEvent event = key(code, control);
        pane->onKeyDown(event);
    }
    void clickRow(int row) {
        // The point lies 30 to the right of the style column and 5 below the row's top edge; row 2
        // gives y = 2 * kRowHeight + 5. Only the release of the button is sent.
        ovEvent event = toolkittest::mouseAt(pane->styleColumnWidth() + 30, row * VellFontPane::kRowHeight + 5);
        pane->onMouseUp(event);
    }
    std::vector<int> reports() {
        std::vector<int> values = owner.values();
        // The values are copied out before the record is emptied, so each call returns what was
        // reported since the last one.
        owner.heard.clear();
        return values;
    }

    // The pane is given the owner, the fonts and the favourites by address or reference. Being
    // declared after them, it is destroyed before them.
    toolkittest::ControlOwner owner{500, 400};
    VellTextManager fonts;
    MemoryFavorites favourites;
    std::unique_ptr<VellFontPane> pane;
};

} // namespace fontpanetest
