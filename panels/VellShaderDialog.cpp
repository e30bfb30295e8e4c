// VellShaderDialog: the modal parameter editor of the procedural shaders.
#include "panels/VellShaderDialog.h"

#include <algorithm>
#include <cmath>

#include "platform/win/WinUser.h"
#include "shading/Shader.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColorControl.h"
#include "toolkit/ovDivider.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFrame.h"
#include "toolkit/ovSlider.h"

namespace {

constexpr int kMargin = 12;
constexpr int kRowHeight = 24;
constexpr int kDividerHeight = 8;
constexpr int kLabelWidth = 150;
// A requested left edge below this makes the dialog place itself.
constexpr int kNoPosition = -100;

ovColor toolkitColor(const RGBAColor& c) {
    const auto component = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return ovColor(component(c.r), component(c.g), component(c.b));
}

uint8_t byteOf(float v) {
    return static_cast<uint8_t>(std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

} // namespace

VellShaderDialog::VellShaderDialog(const ovRect& rect, const char* title, Shader* shader, VellShaderParamRows* rows,
                                   ovWindow* parent, int role)
    : ovWindow(rect, nullptr, title, {.popup = true}), shader_(shader), rows_(rows), parentWindow_(parent),
      role_(role) {
    setCentreOnCreate(rect.left() < kNoPosition);
    create();
    setBackgroundColor(ovColor(0xDFDF, 0xDFDF, 0xDFDF), false);
    ovRect client;
    getClientRect(client);
    const int previewLeft = (client.width() - kPreviewSize) / 2;
    previewFrame_ =
        new ovPictureFrame(ovRect(previewLeft, kMargin, previewLeft + kPreviewSize, kMargin + kPreviewSize), this, 0);
    previewFrame_->setSelectable(false);
    owned_.emplace_back(previewFrame_);
    const char* const modeLabels[3] = {"Show RGB", "Show Alpha", "Show RGBA"};
    for (int i = 0; i < 3; ++i) {
        const int left = kMargin + i * 150, top = kMargin + kPreviewSize + 6;
        modeBoxes_[i] =
            new ovCheckbox(ovRect(left, top, left + 140, top + 16), this, modeLabels[i], kShowRGB + i, {.radio = true});
        owned_.emplace_back(modeBoxes_[i]);
    }
    buildRows();
    refreshControls();
    const int bottom = client.height() - kMargin;
    const int buttons[3] = {kApply, kCancel, kOK};
    const char* const buttonLabels[3] = {"Apply", "Cancel", "OK"};
    for (int i = 0; i < 3; ++i) {
        const int right = client.width() - kMargin - (2 - i) * 90;
        owned_.emplace_back(new ovButton(ovRect(right - 80, bottom - 24, right, bottom), this, buttonLabels[i],
                                         buttons[i], false, nullptr));
    }
    setPreviewMode(kRGB);
}

VellShaderDialog::~VellShaderDialog() {
    for (auto& row : *rows_)
        if (row->kind() == VellShaderParam::kColor) static_cast<VellShaderParamColor&>(*row).setColorControl(nullptr);
    owned_.clear();
}

void VellShaderDialog::buildRows() {
    ovRect client;
    getClientRect(client);
    const int right = client.width() - kMargin;
    int top = kMargin + kPreviewSize + 30;
    for (size_t i = 0; i < rows_->size(); ++i) {
        VellShaderParam& row = *(*rows_)[i];
        const int id = kFirstRow + static_cast<int>(i);
        ovControl* control = nullptr;
        const auto label = [&] {
            owned_.emplace_back(new ovCaption(ovRect(kMargin, top + 4, kMargin + kLabelWidth, top + 20), this,
                                              row.label().c_str(), 0, ovCaption::kLeftTop));
        };
        switch (row.kind()) {
        case VellShaderParam::kDivider:
            owned_.emplace_back(
                new ovDivider(ovRect(kMargin, top + 3, right, top + 5), this, ovColor(0x8080, 0x8080, 0x8080), false));
            top += kDividerHeight;
            controls_.push_back(nullptr);
            continue;
        case VellShaderParam::kColor: {
            label();
            auto& colorRow = static_cast<VellShaderParamColor&>(row);
            auto* swatch =
                new ovColorControl(ovRect(kMargin + kLabelWidth, top + 2, kMargin + kLabelWidth + 40, top + 20), this,
                                   "", id, toolkitColor(colorRow.color));
            colorRow.setColorControl(swatch);
            control = swatch;
            break;
        }
        case VellShaderParam::kSlider: {
            const auto& s = static_cast<VellShaderParamSlider&>(row);
            control = new ovSlider(row.label().c_str(), ovRect(kMargin, top, right, top + kRowHeight - 2), this, id,
                                   {.minimum = s.minimum,
                                    .maximum = s.maximum,
                                    .value = s.value,
                                    .decimals = s.decimals,
                                    .curve = s.trackReference > s.minimum,
                                    .curveMiddle = s.trackReference});
            break;
        }
        case VellShaderParam::kDoubleSlider: {
            const auto& d = static_cast<VellShaderParamDoubleSlider&>(row);
            auto* slider =
                new ovSlider(row.label().c_str(), ovRect(kMargin, top, right, top + kRowHeight - 2), this, id,
                             {.minimum = d.minimum,
                              .maximum = d.maximum,
                              .value = d.low,
                              .decimals = d.decimals,
                              .rangeMode = true});
            slider->setValue2(d.high);
            control = slider;
            break;
        }
        case VellShaderParam::kCheckBox: {
            auto* box = new ovCheckbox(ovRect(kMargin, top + 4, right, top + 20), this, row.label().c_str(), id, {});
            if (static_cast<VellShaderParamCheckBox&>(row).checked) box->check();
            control = box;
            break;
        }
        case VellShaderParam::kMenu: {
            const auto& m = static_cast<VellShaderParamMenu&>(row);
            if (m.withCaption) label();
            const int left = m.withCaption ? kMargin + kLabelWidth : kMargin;
            auto* menu = new ovMenu(ovRect(left, top + 2, right, top + 20), this, id, 0, nullptr, false);
            for (const VellShaderParamMenu::Item& item : m.items) menu->addItem(item.name.c_str(), item.value);
            control = menu;
            break;
        }
        }
        if (!row.helpText().empty()) control->setHelpText(row.helpText().c_str());
        owned_.emplace_back(control);
        controls_.push_back(control);
        top += kRowHeight;
    }
}

void VellShaderDialog::readControls() {
    for (size_t i = 0; i < rows_->size(); ++i) {
        VellShaderParam& row = *(*rows_)[i];
        ovControl* control = controls_[i];
        if (control == nullptr) continue;
        switch (row.kind()) {
        case VellShaderParam::kColor: {
            auto& c = static_cast<VellShaderParamColor&>(row);
            const ovColor& shown = static_cast<ovColorControl*>(control)->color();
            c.color.r = static_cast<float>(shown.red() / 65535.0);
            c.color.g = static_cast<float>(shown.green() / 65535.0);
            c.color.b = static_cast<float>(shown.blue() / 65535.0);
            break;
        }
        case VellShaderParam::kSlider:
            static_cast<VellShaderParamSlider&>(row).value = static_cast<ovSlider*>(control)->value();
            break;
        case VellShaderParam::kDoubleSlider: {
            auto& d = static_cast<VellShaderParamDoubleSlider&>(row);
            d.low = static_cast<ovSlider*>(control)->value();
            d.high = static_cast<ovSlider*>(control)->value2();
            break;
        }
        case VellShaderParam::kCheckBox:
            static_cast<VellShaderParamCheckBox&>(row).checked = static_cast<ovCheckbox*>(control)->isChecked();
            break;
        case VellShaderParam::kMenu: {
            // A title-mode menu holds the pick the user just made (onCommand), not a lasting selection.
            auto* menu = static_cast<ovMenu*>(control);
            auto& m = static_cast<VellShaderParamMenu&>(row);
            if (!m.titleMode) m.selected = menu->itemCount() > 0 ? menu->selectedValue() : -1;
            break;
        }
        case VellShaderParam::kDivider: break;
        }
    }
}

void VellShaderDialog::refreshControls() {
    for (size_t i = 0; i < rows_->size(); ++i) {
        const VellShaderParam& row = *(*rows_)[i];
        ovControl* control = controls_[i];
        if (control == nullptr) continue;
        switch (row.kind()) {
        case VellShaderParam::kColor:
            static_cast<ovColorControl*>(control)->setColor(
                toolkitColor(static_cast<const VellShaderParamColor&>(row).color));
            break;
        case VellShaderParam::kSlider:
            static_cast<ovSlider*>(control)->setValue(static_cast<const VellShaderParamSlider&>(row).value);
            break;
        case VellShaderParam::kDoubleSlider: {
            const auto& d = static_cast<const VellShaderParamDoubleSlider&>(row);
            static_cast<ovSlider*>(control)->setValue(d.low);
            static_cast<ovSlider*>(control)->setValue2(d.high);
            break;
        }
        case VellShaderParam::kCheckBox:
            if (static_cast<const VellShaderParamCheckBox&>(row).checked)
                static_cast<ovCheckbox*>(control)->check();
            else
                static_cast<ovCheckbox*>(control)->uncheck();
            break;
        case VellShaderParam::kMenu: {
            const auto& m = static_cast<const VellShaderParamMenu&>(row);
            auto* menu = static_cast<ovMenu*>(control);
            // A presets menu shows its title, not the preset last taken.
            const int shown = m.titleMode ? -1 : menu->indexOfId(m.selected);
            if (shown >= 0) menu->setCurrentIndex(shown);
            break;
        }
        case VellShaderParam::kDivider: break;
        }
    }
}

void VellShaderDialog::rowsChanged() {
    readControls();
    shader_->applyEditorRows(*rows_);
    // A preset fills every row: the controls show what the shader now holds.
    refreshControls();
    drawPreview();
}

const ovPicture* VellShaderDialog::preview() const {
    return previewFrame_->picture();
}

void VellShaderDialog::drawPreview() {
    ovPicture picture(kPreviewSize, kPreviewSize, 24);
    const double step = 1.0 / kPreviewSize;
    for (int y = 0; y < kPreviewSize; ++y) {
        uint8_t* pixel = picture.pixelAddress(0, y);
        for (int x = 0; x < kPreviewSize; ++x, pixel += 3) {
            RGBAColor c;
            shader_->evaluate(c, false, x * step, y * step, (x + 1) * step, (y + 1) * step, 0.0, false);
            if (previewMode_ == kAlpha) {
                c.r = c.g = c.b = c.a;
            } else if (previewMode_ == kRGBA) {
                // Over a checkerboard of 8 pixels, so that see-through parts show.
                const float board = ((x ^ y) & 8) != 0 ? 0.8f : 1.0f;
                c.r = c.r * c.a + board * (1 - c.a);
                c.g = c.g * c.a + board * (1 - c.a);
                c.b = c.b * c.a + board * (1 - c.a);
            }
            pixel[0] = byteOf(c.b);
            pixel[1] = byteOf(c.g);
            pixel[2] = byteOf(c.r);
        }
    }
    previewFrame_->setPicture(&picture);
    previewFrame_->redraw();
}

void VellShaderDialog::setPreviewMode(int mode) {
    previewMode_ = mode;
    for (int i = 0; i < 3; ++i) {
        if (i == mode)
            modeBoxes_[i]->check();
        else
            modeBoxes_[i]->uncheck();
    }
    drawPreview();
}

void VellShaderDialog::close(bool accepted) {
    accepted_ = accepted;
    if (running_) ovQuit();
}

bool VellShaderDialog::run() {
    drawPreview();
    show();
    running_ = true;
    ovRunModalLoop(this);
    running_ = false;
    hide();
    return accepted_;
}

bool VellShaderDialog::onCommand(ovEvent& event) {
    const int id = event.commandId;
    if (event.value == ovControl::kChangeStarts) return true;
    switch (id) {
    case kOK: close(true); return true;
    case kCancel: close(false); return true;
    case kApply:
        rowsChanged();
        if (parentWindow_ != nullptr) parentWindow_->sendCommand(role_, 0, ovControl::kNotifyKind);
        return true;
    case kShowRGB:
    case kShowAlpha:
    case kShowRGBA: setPreviewMode(id - kShowRGB); return true;
    default: break;
    }
    if (id >= kFirstRow && id < kFirstRow + static_cast<int>(rows_->size())) {
        auto& row = *(*rows_)[id - kFirstRow];
        // A pick in a title-mode menu arrives as the picked item's value.
        if (row.kind() == VellShaderParam::kMenu && static_cast<VellShaderParamMenu&>(row).titleMode)
            static_cast<VellShaderParamMenu&>(row).selected = event.value;
        rowsChanged();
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
    ClientToScreen(dialog.nativeHandle(), &closedAt);
    request.x = closedAt.x;
    request.y = closedAt.y;
    return accepted;
}
