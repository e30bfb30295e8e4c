// VellShaderDialog: the modal parameter editor of the procedural shaders.
#include "panels/VellShaderDialog.h"

#include <algorithm>
#include <cmath>

#include "foundation/BusyCursor.h"
#include "platform/win/WinUser.h"
#include "shading/Shader.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFrame.h"

namespace {

// A requested left edge below this makes the dialog place itself.
constexpr int kNoPosition = -100;
constexpr int kKeyEnter = 13;
constexpr int kKeyEnterAlternative = 3;
constexpr int kKeyEscape = 27;
constexpr int kPreviewLeft = 5, kPreviewTop = 5;
constexpr int kViewBoxTop = 260, kViewBoxWidth = 84, kViewBoxHeight = 15;
constexpr int kButtonWidth = 60, kButtonHeight = 16, kButtonsAboveBottom = 26;
constexpr int kCheckerSquare = 8;

// The two squares of the checkerboard that shows through see-through parts of the preview.
const RGBAColor kLightSquare{1.0f, 1.0f, 1.0f, 1.0f};
const RGBAColor kDarkSquare{0.8f, 0.8f, 0.8f, 1.0f};

// NaN is tested first because clamping leaves it NaN, and converting that to an integer is
// undefined. The scaled value is cut, not rounded: 0.5 gives 127.5 and so 127, and only 1.0 or
// more reaches 255.
uint8_t byteOf(float v) {
    return static_cast<uint8_t>(std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

} // namespace

VellShaderDialog::VellShaderDialog(const ovRect& rect, const char* title, Shader* shader, VellShaderParamRows* rows,
                                   ovWindow* notifyWindow, int notifyCommand)
    : ovTabbedWindow(rect, nullptr, title, {.popup = true}), shader_(shader), rows_(rows), notifyWindow_(notifyWindow),
      notifyCommand_(notifyCommand) {
    // A left edge of exactly -100 still counts as a position; -101 asks for centring. The choice
    // is set before create(), which makes the window.
    setCentreOnCreate(rect.left() < kNoPosition);
    create();
    setBackgroundColor(ovColor(0xDFDF, 0xDFDF, 0xDFDF), false);
    previewFrame_ =
        new ovPictureFrame(ovRect(kPreviewLeft, kPreviewTop, kPreviewLeft + kPreviewSize, kPreviewTop + kPreviewSize),
                           this, kPreviewFrame);
    previewFrame_->setSelectable(false);
    owned_.emplace_back(previewFrame_);
    const char* const viewLabels[3] = {"Show RGBA", "Show RGB", "Show Alpha"};
    const int viewLefts[3] = {10, 95, 180};
    for (int i = 0; i < 3; ++i) {
        viewBoxes_[i] = new ovCheckbox(
            ovRect(viewLefts[i], kViewBoxTop, viewLefts[i] + kViewBoxWidth, kViewBoxTop + kViewBoxHeight), this,
            viewLabels[i], kShowRGBA + i, {});
        owned_.emplace_back(viewBoxes_[i]);
    }
    // One view has to be checked before renderPreview() below reads the boxes.
    viewBoxes_[0]->check();
    buildRows();
    const int w = rect.width(), h = rect.height();
    // The slot in buttons_ is the command less kOK, the same mapping that button() uses, so OK,
    // Cancel and Apply land in slots 0, 1 and 2 whatever order they are made in.
    const auto makeButton = [&](int command, const char* label, int left) {
        buttons_[command - kOK] = new ovButton(
            ovRect(left, h - kButtonsAboveBottom, left + kButtonWidth, h - kButtonsAboveBottom + kButtonHeight), this,
            label, command, false, nullptr);
        owned_.emplace_back(buttons_[command - kOK]);
    };
    makeButton(kCancel, "Cancel", w - 140);
    makeButton(kOK, "OK", w - 70);
    // Without a window to notify, slot 2 stays null and button(kApply) returns null.
    if (notifyWindow_ != nullptr) makeButton(kApply, "Apply", w - 210);
    renderPreview();
    show();
    ovSetFocus(this);
    restoreArrowCursor();
}

// Row controls go first, then the frame, view boxes and buttons held in owned_. A tab stop is
// removed for each row, including colour and menu rows, for which none was added.
VellShaderDialog::~VellShaderDialog() {
    // The tab order lets its stops go before they are deleted.
    for (const VellShaderParamControls& row : rowControls_) removeTabStop(row.control);
    rowControls_.clear();
    owned_.clear();
}

// Ids and positions are handed out in one pass, each row moving both on by what it uses. If a
// colour row comes first, it takes ids 100 and 101 at top 5; the next row then starts at id 102
// and top 5 + 30 + 5 = 40.
void VellShaderDialog::buildRows() {
    int id = kFirstRow, top = kRowsTop;
    for (auto& row : *rows_) {
        rowControls_.push_back(buildShaderParam(*row, this, id, kRowsLeft, top, kRowsWidth));
        // This reference holds only until the next push_back, which may move the vector's
        // elements.
        const VellShaderParamControls& controls = rowControls_.back();
        loadShaderParam(*row, controls);
        if (shaderParamTakesTabStop(*row)) addTabStop(controls.control);
        id += shaderParamIdCount(*row);
        top += shaderParamHeight(*row) + kRowGap;
    }
}

// Since -1 matches no row's first id, a presets menu reads as "nothing picked" here, and Apply
// does not take a preset a second time.
void VellShaderDialog::readAllRows() {
    for (size_t i = 0; i < rows_->size(); ++i) readShaderParam(*(*rows_)[i], rowControls_[i], -1);
}

// The order matters: controls into rows, rows into the shader, rows back into the controls, then
// the preview. Rows and controls are paired by index, so the caller must not add, remove or
// reorder rows while the dialog exists.
void VellShaderDialog::rowsChanged(int commandId) {
    for (size_t i = 0; i < rows_->size(); ++i) readShaderParam(*(*rows_)[i], rowControls_[i], commandId);
    shader_->applyEditorRows(*rows_);
    // A preset fills every row: the controls show what the rows now hold.
    for (size_t i = 0; i < rows_->size(); ++i) loadShaderParam(*(*rows_)[i], rowControls_[i]);
    drawPreviewAgain();
}

const ovPicture* VellShaderDialog::preview() const {
    return previewFrame_->picture();
}

void VellShaderDialog::renderPreview() {
    ovRect client;
    previewFrame_->getClientRect(client);
    // At least two pixels each way keep the divisions by w - 1 and h - 1 below from dividing by
    // zero.
    const int w = std::max(client.width(), 2), h = std::max(client.height(), 2);
    // Dividing by the size less one puts samples on both edges: at a width of 250 the step is
    // 1/249, so u runs from 0 to exactly the last column's 1. v runs the other way, from 1 in the
    // top row to 0 in the bottom one.
    const double du = 1.0 / (w - 1), dv = 1.0 / (h - 1);
    // Alpha wins over RGB, and the checkerboard view is what remains when neither box is checked.
    const bool alphaView = viewBoxes_[2]->isChecked(), rgbView = !alphaView && viewBoxes_[1]->isChecked();
    ovPicture picture(w, h, 24);
    for (int i = 0; i < h; ++i) {
        uint8_t* pixel = picture.pixelAddress(0, i);
        const double v = 1.0 - i * dv;
        for (int j = 0; j < w; ++j, pixel += 3) {
            const double u = j * du;
            RGBAColor c;
            shader_->evaluate(c, false, u, v, u, v, 0.0, false);
            if (alphaView) {
                c = RGBAColor{c.a, c.a, c.a, 1.0f};
            } else if (rgbView) {
                c.a = 1.0f;
            } else if (c.a < 1.0f) {
                // A square is light when its row and column numbers are both even or both odd:
                // pixel (0, 0) is light, column 8 of row 0 is dark, and column 8 of row 8 is light
                // again.
                const bool light = ((i / kCheckerSquare) % 2) == ((j / kCheckerSquare) % 2);
                const RGBAColor& square = light ? kLightSquare : kDarkSquare;
                if (c.a <= 0.0f) {
                    c = square;
                } else {
                    // An ordinary "over" blend: red 1.0 at alpha 0.25 on a dark square gives 0.25
                    // + 0.8 * 0.75 = 0.85.
                    c = RGBAColor{c.r * c.a + square.r * (1.0f - c.a), c.g * c.a + square.g * (1.0f - c.a),
                                  c.b * c.a + square.b * (1.0f - c.a), 1.0f};
                }
            }
            // The 24-bit picture stores its bytes as blue, green, red.
            pixel[0] = byteOf(c.b);
            pixel[1] = byteOf(c.g);
            pixel[2] = byteOf(c.r);
        }
    }
    previewFrame_->setPicture(&picture);
}

void VellShaderDialog::drawPreviewAgain() {
    renderPreview();
    previewFrame_->redraw();
}

// Makes the three check boxes act as radio buttons. The box that was clicked is checked
// explicitly, so clicking the active view again cannot leave all three unchecked.
void VellShaderDialog::showView(int command) {
    for (int view = kShowRGBA; view <= kShowAlpha; ++view) {
        if (view == command)
            viewBox(view)->check();
        else
            viewBox(view)->uncheck();
    }
    drawPreviewAgain();
}

// The result stays false unless the OK command came. The window is only hidden at the end, so its
// handle can still be used until the dialog is destroyed.
bool VellShaderDialog::run() {
    running_ = true;
    ovRunModalLoop(this);
    running_ = false;
    hide();
    return accepted_;
}

bool VellShaderDialog::onCommand(ovEvent& event) {
    // A tab event that the base class handles must stop here, or it would fall to the default case
    // and count as a row change.
    if (event.value == ovControl::kTabSeen && ovTabbedWindow::onCommand(event)) return false;
    const int id = event.commandId;
    // A slider's press announces a change to come; the change itself follows.
    if (event.value == ovControl::kChangeStarts) return false;
    switch (id) {
    // OK reads no rows of its own: each row change has already gone to the shader through
    // rowsChanged().
    case kOK: accepted_ = true; [[fallthrough]];
    case kCancel:
        if (running_) ovQuit();
        break;
    case kApply:
        readAllRows();
        shader_->applyEditorRows(*rows_);
        if (notifyWindow_ != nullptr) notifyWindow_->sendCommand(notifyCommand_, 0, ovControl::kNotifyKind);
        break;
    // Named only to keep the preview's command out of the default case.
    case kPreviewFrame: break;
    case kShowRGBA:
    case kShowRGB:
    case kShowAlpha: showView(id); break;
    // Any other id is taken as a row's, including second ids such as a colour row's dropper.
    default: rowsChanged(id); break;
    }
    return false;
}

// Keys are sent as the buttons' own commands, so both ways of closing run through onCommand().
// Other keys return false.
bool VellShaderDialog::onKeyDown(ovEvent& event) {
    if (event.key == kKeyEnter || event.key == kKeyEnterAlternative) {
        sendCommand(kOK, 0, ovControl::kNotifyKind);
        return true;
    }
    if (event.key == kKeyEscape) {
        sendCommand(kCancel, 0, ovControl::kNotifyKind);
        return true;
    }
    return false;
}

bool runVellShaderDialog(ShaderEditorRequest& request) {
    ovRect rect;
    rect.setOriginSize(request.x, request.y, request.width, request.height);
    VellShaderDialog dialog(rect, request.title, request.shader, request.rows,
                            static_cast<ovWindow*>(request.parentWindow), request.role);
    const bool accepted = dialog.run();
    // The dialog is made by its client rectangle: where that was closed is where the next one opens.
    POINT closedAt{0, 0};
    // The dialog must still exist here, since its window handle is needed to turn the client
    // origin into screen coordinates. The position is stored after a cancel too.
    ClientToScreen(dialog.nativeHandle(), &closedAt);
    request.x = closedAt.x;
    request.y = closedAt.y;
    return accepted;
}
