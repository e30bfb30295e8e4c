#pragma once

#include <functional>

class SceneMember;
class SwatchLibraries;
class VellStyle;

// What the swatch bins reach beyond their libraries. The application fills it; each call may be empty (tests, a
// program without the neighbouring panels), and an empty call does nothing.
struct SwatchBinContext {
    // The document's swatch libraries; none: the bins show nothing.
    SwatchLibraries* libraries = nullptr;
    // The open panel of a kind hears that its selection changed, with the panel's own level.
    std::function<void(int panelKind, int level)> tellPanel;
    // The warning beep of a command with nothing to do or a refused edit.
    std::function<void()> beep;
    // The one-line question for a text with a title and prompt, prefilled; false when cancelled.
    std::function<bool(const char* title, const char* prompt, char* text, int size)> askForText;
    // Makes a new swatch name acceptable (see validateNewName); false when the user gave up.
    std::function<bool(char* name, int swatchKind)> validateName;
    // The object style of the primary selected object, or none.
    std::function<SceneMember*()> currentObjectStyle;
    // Gives the style to the selected objects (shared with Alt); true when something took it.
    std::function<bool(VellStyle* style, bool share)> applyObjectStyle;
    std::function<void()> unlinkObjectStyle;
    std::function<void()> removeObjectStyle;
    // Whether the current scene has selected objects.
    std::function<bool()> hasSelection;

    void tell(int panelKind, int level) const {
        if (tellPanel) tellPanel(panelKind, level);
    }
    void warn() const {
        if (beep) beep();
    }
};
