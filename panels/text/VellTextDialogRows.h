#pragma once

#include <utility>
#include <vector>

class TextAttr;
class VellTextEdit;

// The seven value rows of the 3D Text window: what each shows, where it sits, its presets and the attribute it
// sets.
struct TextValueRow {
    int fieldId;
    const char* caption;
    bool secondColumn;
    int y;
    int largeStep;
    std::vector<std::pair<const char*, int>> presets; // text and value
    const char* toolTip;
    // The tip's body under its title; none for a tip of one line.
    const char* helpText = nullptr;
    // The preset menu shares the caption's tip.
    bool presetsShareTip = false;
};

const std::vector<TextValueRow>& textValueRows();
// The row of a field id, or null.
const TextValueRow* textValueRowOf(int fieldId);
double attributeValue(const TextAttr& attr, int fieldId);
void setAttributeValue(TextAttr& attr, int fieldId, double value);
// The editor applies a row's value to the selection.
void applyRowValue(VellTextEdit& editor, int fieldId, double value);
// The value the editor's selection shares, with whether all selected characters agree.
std::pair<double, bool> sharedRowValue(const VellTextEdit& editor, int fieldId);
