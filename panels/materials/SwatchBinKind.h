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

    // The three kinds of control a swatch has: its swatch, its name field and its notes field.
    enum ControlPart : int { kSwatchPart = 0, kNamePart = 1, kNotesPart = 2, kControlPartCount = 3 };

    static const SwatchBinKind& of(VellSwatchBinUIState::Bin bin);

    // The id of a swatch's control. The first swatches take the table's consecutive ids; where those would run
    // into the next part's first id (past 200 lighting styles, 200 or 400 object styles), the ids go on in a
    // block of the part's own far above, so that no two controls of a bin share an id.
    int controlId(ControlPart part, int index) const;
    // Which control of the first count swatches has the id; false for none.
    bool controlAt(int id, int count, int& index, ControlPart& part) const;

private:
    int firstIdOf(ControlPart part) const;
    // How many swatches take the part's consecutive ids; -1 for no limit.
    int consecutiveIds(ControlPart part) const;
};
