#pragma once

#include <memory>
#include <vector>

#include "panels/VellShaderParamControls.h"
#include "shading/ShaderEditorHook.h"
#include "toolkit/ovTabbedWindow.h"

class ovButton;
class ovCheckbox;
class ovControl;
class ovPicture;
class ovPictureFrame;
class Shader;

// The modal parameter editor of the procedural shaders: a 250 x 250 preview at the left with "Show RGBA", "Show
// RGB" and "Show Alpha" below it, and at the right one row of controls for each row the shader describes. Every
// change of a row control makes all rows read their controls, hands them to the shader and redraws the preview;
// "Apply" (only with a window to notify) also tells that window, so that its views follow. OK accepts; Cancel
// leaves the undoing to the caller, who kept a copy of the shader.
class VellShaderDialog : public ovTabbedWindow {
public:
    enum Command {
        kOK = 1,
        kCancel = 2,
        kApply = 3,
        kPreviewFrame = 4,
        kShowRGBA = 5,
        kShowRGB = 6,
        kShowAlpha = 7,
        kFirstRow = 100
    };
    static constexpr int kPreviewSize = 250;
    static constexpr int kRowsLeft = 265;
    static constexpr int kRowsWidth = 200;
    static constexpr int kRowsTop = 5;
    static constexpr int kRowGap = 5;

    // Rows stay the caller's; a notify window of null means no Apply button.
    VellShaderDialog(const ovRect& rect, const char* title, Shader* shader, VellShaderParamRows* rows,
                     ovWindow* notifyWindow, int notifyCommand);
    ~VellShaderDialog() override;

    // Runs the dialog modally; whether it was accepted.
    bool run();
    bool accepted() const { return accepted_; }
    // Every row takes its values from its controls, as no control's command.
    void readAllRows();
    // The row's control that joins the tab order (a divider's line, a colour row's swatch).
    ovControl* rowControl(int row) const { return rowControls_[row].control; }
    int rowFirstId(int row) const { return rowControls_[row].firstId; }
    const ovPicture* preview() const;
    ovPictureFrame* previewFrame() const { return previewFrame_; }
    ovCheckbox* viewBox(int command) const { return viewBoxes_[command - kShowRGBA]; }
    ovButton* button(int command) const { return buttons_[command - kOK]; }
    // Evaluates the shader at every pixel of the preview frame, as the checked view shows it.
    void renderPreview();

    const char* className() const override { return "VellShaderDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;

private:
    void buildRows();
    void rowsChanged(int commandId);
    void showView(int command);
    void drawPreviewAgain();

    Shader* shader_;
    VellShaderParamRows* rows_;
    ovWindow* notifyWindow_;
    int notifyCommand_;
    bool accepted_ = false;
    bool running_ = false;
    std::vector<VellShaderParamControls> rowControls_;
    std::vector<std::unique_ptr<ovControl>> owned_;
    ovPictureFrame* previewFrame_ = nullptr;
    ovCheckbox* viewBoxes_[3] = {};
    ovButton* buttons_[3] = {};
};

// The runner that the application installs with setShaderEditorRunner.
bool runVellShaderDialog(ShaderEditorRequest& request);
