#pragma once

#include "toolkit/ovWindow.h"

#include <memory>

class ovButton;
class TextBlock;
class VellTextDialog;
class VellTextEdit;

// The window of the 3D Text window's run: the text block editor (id 30) with OK and Cancel. This is the least of
// it: it has no font list or value fields yet, so the editor's requests to reach them change nothing. OK (and the
// editor's apply keys) puts the typed text into the block; Cancel and Escape leave the block as it was.
class VellTextWindow : public ovWindow {
public:
    static constexpr int kEditorId = 30;
    static constexpr int kApplyCommand = 1;
    static constexpr int kCancelCommand = 2;

    explicit VellTextWindow(VellTextDialog& dialog);
    ~VellTextWindow() override;

    const char* className() const override { return "VellTextWindow"; }
    bool onCommand(ovEvent& event) override;
    VellTextEdit* editor() const { return editor_.get(); }

    // Runs the window modally on the dialog's block until OK or Cancel; the run the program installs as the
    // dialog's run hook.
    static void run(VellTextDialog& dialog);

private:
    void apply();
    void close();

    VellTextDialog& dialog_;
    std::unique_ptr<VellTextEdit> editor_;
    std::unique_ptr<ovButton> ok_;
    std::unique_ptr<ovButton> cancel_;
};

// Replaces the characters and runs of the block by those of the typed text, keeping the block's own settings.
void replaceTextBlockText(TextBlock& block, const TextBlock& typed);
