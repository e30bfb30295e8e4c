#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "text/InstalledFontList.h"

#include <vector>

class SceneX;
class TextAttr;

// The fonts the 3D text window offers: the process-wide installed-font list, and the menu list built from it
// (the user's favourite fonts, a separator, then the faces grouped into families). It also keeps the text
// window's position, size and last used font, which travel with the scene and preferences files.
class VellTextManager : public CommandEnabler {
public:
    VellTextManager() = default;

    // Builds the installed-font list when it is empty or when forced, then the menu list: the favourites in their
    // order (each the installed face of its font name, shown under its display name; its font index is set to the
    // face's position, or "<unknown>" when the face is not installed), a separator ("|") when there are favourites,
    // then every installed face. Menu ids are the entries' positions + 1.
    void buildFontList(bool force, const DynArray<TextAttr*>& favourites);

    // The installed face of a full name: its position in the installed-font list, with found set; 0 and found
    // clear when there is none. indexOfFullName answers -1 instead.
    static int findFont(const char* name, bool* found);
    static int indexOfFullName(const char* name);
    // The same over the menu list.
    int menuIndexOf(const char* name, bool* found) const;
    int menuIndexOfFullName(const char* name) const;
    const std::vector<FontEntry>& menuList() const { return menuList_; }
    bool scanned() const { return scanned_; }

    // Clears the editor links of every character of every text block of the scene (after a scene is opened).
    static void resetOriginalIndexes(SceneX* scene);

    void setDialogPos(int x, int y);
    void dialogPos(int* x, int* y) const;
    void setDialogSize(int width, int height);
    void dialogSize(int* width, int* height) const;
    char* lastFontUsed() { return lastFontUsed_; }

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellTextManager"; }

private:
    std::vector<FontEntry> menuList_;
    bool scanned_ = false;
    int dialogPos_[2] = {100, 100};
    int dialogSize_[2] = {990, 500};
    char lastFontUsed_[256] = {};
};
