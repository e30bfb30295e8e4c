/*
 * Holds the table of the window's value rows and maps a row's field id to the matching text
 * attribute or editor setting. A caller takes a row from the table and passes its id to the
 * functions below, which read or write either a single TextAttr or the editor's selection. The ids
 * are the link between them: a new row needs its id, a table entry and a case in each of the four
 * switches. Unknown ids are tolerated throughout and give null, zero, a default or no effect.
 * Apart from the table, built once on first use, the file keeps no state.
 */
#include "panels/text/VellTextDialogRows.h"

#include "text/TextAttr.h"
#include "views/VellTextEdit.h"

namespace {

// These ids must stay distinct, because textValueRowOf returns the first match and a switch does
// not accept the same case twice.
constexpr int kSize = 14, kLeading = 16, kSpacing = 18, kWidthScale = 20, kHeightScale = 22, kBaseShift = 24,
              kKerning = 26;
// The value behind the " 0" presets of spacing, kerning and base shift. It keeps them apart from
// the plain 0 that the leading list pairs with "-". Neither setAttributeValue nor applyRowValue
// translates it: passed in as it is, -25000 would be set.
constexpr int kZero = -25000;

// The captions are string literals, so the pointers in the table stay valid for the whole run. The
// number, not the caption, is the value; a new preset needs both to agree.
std::vector<std::pair<const char*, int>> sizes() {
    return {{" 60", 60}, {" 72", 72}, {" 100", 100}, {" 120", 120}, {" 150", 150}, {" 200", 200}};
}

// Shared by the width and height rows, so a change here shows in both.
std::vector<std::pair<const char*, int>> scales() {
    return {{" 25", 25},   {" 50", 50},   {" 75", 75},   {" 90", 90},   {" 100", 100},
            {" 110", 110}, {" 125", 125}, {" 150", 150}, {" 175", 175}, {" 200", 200}};
}

} // namespace

// The table is constant after its first use, so references to it and row pointers from
// textValueRowOf stay valid until the program ends.
const std::vector<TextValueRow>& textValueRows() {
    static const std::vector<TextValueRow> rows = [] {
        // Leading offers two entries of its own and then the six sizes, eight in all, so a size
        // added above appears in this row too.
        std::vector<std::pair<const char*, int>> leading = {{"Auto", -1000}, {"-", 0}};
        for (const auto& preset : sizes()) leading.push_back(preset);
        // Values follow the field order of TextValueRow: id, caption, second column, y, large
        // step, presets, tip, then the optional help text and shared tip. Base Shift passes
        // nullptr for the help text just to reach the last flag. Rows in a column are 20 apart: 5,
        // 25, 45 and 65 in the first, 5, 25 and 45 in the second.
        return std::vector<TextValueRow>{
            {kSize, "Size", false, 5, 4, sizes(), "Scrub or type numbers to\rset the size of the text",
             "Using large sizes for text will create\rbetter 3D models. Stay above 72.\r\rEvery character can have "
             "its own Size, Font,\rScale, etc. In order to make a change to a\rcharacter it needs to be "
             "selected.\r\rSelect characters by dragging over them.\rDouble click to select entire words."},
            {kLeading, "Leading", false, 25, 4, leading, "Set the space between lines of text"},
            {kSpacing,
             "Spacing",
             false,
             45,
             10,
             {{" -100", -100},
              {" -75", -75},
              {" -50", -50},
              {" -20", -20},
              {" -10", -10},
              {" 0", kZero},
              {" 50", 50},
              {" 100", 100},
              {" 200", 200},
              {" 500", 500},
              {" 1000", 1000}},
             "Set the space between the selected characters"},
            {kKerning,
             "Kerning",
             false,
             65,
             10,
             {{" -100", -100},
              {" -75", -75},
              {" -50", -50},
              {" -20", -20},
              {" -10", -10},
              {" 0", kZero},
              {" 10", 10},
              {" 20", 20},
              {" 50", 50},
              {" 75", 75},
              {" 100", 100}},
             "Set the space between two characters",
             "Use Option (Alt) and the left/right\rarrow keys to adjust kerning with\ryour keyboard."},
            {kWidthScale, "Width Scale", true, 5, 5, scales(), "Adjust the width of the selected characters"},
            {kHeightScale, "Height Scale", true, 25, 5, scales(), "Adjust the height of the selected characters"},
            {kBaseShift,
             "Base Shift",
             true,
             45,
             2,
             {{" -50", -50},
              {" -36", -36},
              {" -20", -20},
              {" -10", -10},
              {" 0", kZero},
              {" 10", 10},
              {" 20", 20},
              {" 36", 36},
              {" 50", 50}},
             "Move characters above or below the baseline",
             nullptr,
             true},
        };
    }();
    return rows;
}

const TextValueRow* textValueRowOf(int fieldId) {
    // Iterates by reference, as the address returned must be that of the table's row and not of a
    // passing copy.
    for (const TextValueRow& row : textValueRows())
        if (row.fieldId == fieldId) return &row;
    return nullptr;
}

double attributeValue(const TextAttr& attr, int fieldId) {
    switch (fieldId) {
    case kSize: return attr.size;
    case kLeading: return attr.leading;
    case kSpacing: return attr.spacing;
    case kWidthScale: return attr.widthScale;
    case kHeightScale: return attr.heightScale;
    case kBaseShift: return attr.baseShift;
    case kKerning: return attr.kerning;
    // An unknown id reads as 0, which a caller cannot tell from a real 0, such as a base shift on
    // the baseline.
    default: return 0;
    }
}

// Writes straight into one attribute set, without range checks and without involving the editor;
// applyRowValue is the way to change the selected text.
void setAttributeValue(TextAttr& attr, int fieldId, double value) {
    switch (fieldId) {
    case kSize: attr.size = value; break;
    case kLeading: attr.leading = value; break;
    case kSpacing: attr.spacing = value; break;
    case kWidthScale: attr.widthScale = value; break;
    case kHeightScale: attr.heightScale = value; break;
    case kBaseShift: attr.baseShift = value; break;
    case kKerning: attr.kerning = value; break;
    default: break;
    }
}

void applyRowValue(VellTextEdit& editor, int fieldId, double value) {
    switch (fieldId) {
    case kSize: editor.setSize(value); break;
    case kLeading: editor.setLeading(value); break;
    case kSpacing: editor.setSpacing(value); break;
    case kWidthScale: editor.setWidthScale(value); break;
    case kHeightScale: editor.setHeightScale(value); break;
    case kBaseShift: editor.setBaseShift(value); break;
    case kKerning: editor.setKerning(value); break;
    default: break;
    }
}

std::pair<double, bool> sharedRowValue(const VellTextEdit& editor, int fieldId) {
    // An unknown id leaves this as constructed, and that default is what gets returned.
    VellTextEdit::SharedValue shared;
    switch (fieldId) {
    case kSize: shared = editor.size(); break;
    case kLeading: shared = editor.leading(); break;
    case kSpacing: shared = editor.spacing(); break;
    case kWidthScale: shared = editor.widthScale(); break;
    case kHeightScale: shared = editor.heightScale(); break;
    case kBaseShift: shared = editor.baseShift(); break;
    case kKerning: shared = editor.kerning(); break;
    default: break;
    }
    // The value comes first and the agreement flag second; read the flag before showing the value
    // as that of the whole selection.
    return {shared.value, shared.shared};
}
