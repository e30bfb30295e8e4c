#pragma once

#include "document/SwatchFiles.h"
#include "panels/materials/VellSwatchBinUIState.h"

// What differs between the four swatch bins: the library they show, the size and ids of their swatches and
// fields, their menu and their texts.
struct SwatchBinKind {
    struct MenuItem {
        // Null: a separator.
        const char* text;
        int value;
    };
    static constexpr int kMaxMenuItems = 12;

    VellSwatchBinUIState::Bin bin;
    int panelKind;
    const char* panelClass;
    SwatchKind library;
    int dragKind;
    int swatchWidth;
    int rowHeight;
    // Only the styles with a bin get a swatch (materials: the editor's and the docks' own are not shown).
    bool binnedOnly;
    int firstSwatchId;
    // 0: the bin has no such fields.
    int firstNameId;
    int firstNotesId;
    int deleteButtonId;
    int paneId;
    int paneDragKind;
    int menuWidth;
    // The command values of the menu items every bin has.
    int duplicateValue;
    int deleteValue;
    int clearValue;
    // The kind validateNewName checks swatch files of (a rename); 0 without name fields.
    int renameKind;
    const char* description;
    const char* help;
    const char* menuTip;
    MenuItem menu[kMaxMenuItems];
    int menuCount;

    static const SwatchBinKind& of(VellSwatchBinUIState::Bin bin);
};
