#pragma once

#include <memory>
#include <vector>

#include "toolkit/ovTabbedWindow.h"

class MaterialX;
class ovButton;
class ovControl;

// What the small modal dialogs on a material share: a window of the client size the opener asks for, centred and
// without a parent, Cancel and OK in its bottom right corner, Return (or key code 3) as OK, and OK applying the
// dialog's values to the material before the modal loop ends. They record no undo step and refresh nothing: the
// Material Editor that opened them does both.
class MaterialDialogFrame : public ovTabbedWindow {
public:
    enum Command { kOK = 1, kCancel = 2 };

    MaterialDialogFrame(const char* title, int clientWidth, int clientHeight, MaterialX& material);
    ~MaterialDialogFrame() override;

    // Runs the dialog modally; whether OK ended it.
    bool run();
    bool confirmed() const { return confirmed_; }
    ovButton* button(int command) const { return buttons_[command - kOK]; }

    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;

protected:
    // Makes Cancel and OK with these labels; the subclass calls it once its controls are made.
    void addButtons(const char* cancelLabel, const char* okLabel);
    // Shows the dialog and gives the keyboard focus to the control (the dialog itself for none).
    void showWithFocusOn(ovControl* control);
    template <typename Control>
    Control* keep(Control* control) {
        owned_.emplace_back(control);
        return control;
    }
    // Takes the controls' values into the material.
    virtual void apply() = 0;

    MaterialX& material_;

private:
    // The window and control that had the keyboard before the dialog opened.
    HWND openerWindow_;
    HWND openerFocus_;
    std::vector<std::unique_ptr<ovControl>> owned_;
    ovButton* buttons_[2] = {};
    bool confirmed_ = false;
    bool running_ = false;
};
