#pragma once

#include <memory>
#include <vector>

#include "shading/ShaderEditorHook.h"
#include "toolkit/ovWindow.h"

class ovCheckbox;
class ovControl;
class ovPicture;
class ovPictureFrame;
class Shader;

// The modal parameter editor of the procedural shaders: a 250 x 250 preview with "Show RGB", "Show Alpha" and
// "Show RGBA", one control per row of the shader, and OK, "Cancel" and "Apply". Every change of a row makes all
// rows read their controls, hands them to the shader and redraws the preview; "Apply" does the same and tells
// the parent window the role; OK accepts.
class VellShaderDialog : public ovWindow {
public:
    enum Command { kOK = 1, kCancel = 2, kApply = 3, kShowRGB = 4, kShowAlpha = 5, kShowRGBA = 6, kFirstRow = 100 };
    enum PreviewMode { kRGB, kAlpha, kRGBA };
    static constexpr int kPreviewSize = 250;

    VellShaderDialog(const ovRect& rect, const char* title, Shader* shader, VellShaderParamRows* rows, ovWindow* parent,
                     int role);
    ~VellShaderDialog() override;

    // Runs the dialog modally; whether it was accepted.
    bool run();
    bool accepted() const { return accepted_; }
    // The control made for a row (null for a divider's line, which takes no input).
    ovControl* rowControl(int row) const { return controls_[row]; }
    const ovPicture* preview() const;
    int previewMode() const { return previewMode_; }

    const char* className() const override { return "VellShaderDialog"; }
    bool onCommand(ovEvent& event) override;

private:
    void buildRows();
    void readControls();
    void refreshControls();
    void rowsChanged();
    void drawPreview();
    void setPreviewMode(int mode);
    void close(bool accepted);

    Shader* shader_;
    VellShaderParamRows* rows_;
    ovWindow* parentWindow_;
    int role_;
    bool accepted_ = false;
    bool running_ = false;
    int previewMode_ = kRGB;
    std::vector<ovControl*> controls_;
    std::vector<std::unique_ptr<ovControl>> owned_;
    ovPictureFrame* previewFrame_ = nullptr;
    ovCheckbox* modeBoxes_[3] = {};
};

// The runner that the application installs with setShaderEditorRunner.
bool runVellShaderDialog(ShaderEditorRequest& request);
