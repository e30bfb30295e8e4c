// VellRenderOptionsDialog: the text batches one render-queue item renders.
#include "panels/VellRenderOptionsDialog.h"

#include "render/RenderItemUnit.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovControl.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovSlider.h"

#include <cmath>
#include <memory>

namespace {

// Lets the user choose between all text batches and one numbered batch, and keeps the choice in
// the item's VariableIndex, where -1 stands for all. The constructor loads the controls from the
// item, matchCheckbox keeps the slider in step with the box, and only the OK command writes back.
// OK and Cancel both end the modal loop through ovQuit.
constexpr int kKeyReturn = 13;
constexpr int kKeyPadEnter = 3;
constexpr int kAllBatchesIndex = -1;

ovRect box(int x, int y, int width, int height) {
    // Takes a size where ovRect takes edges: box(10, 35, 180, 28) spans x 10 to 190 and y 35 to
    // 63.
    return ovRect(x, y, x + width, y + height);
}

} // namespace

VellRenderOptionsDialog::VellRenderOptionsDialog(const ovRect& bounds, const char* title, RenderItemUnit& item)
    : ovTabbedWindow(bounds, nullptr, title, {.popup = true}), item_(item) {
    create();
    const bool all = item.VariableIndex == kAllBatchesIndex;
    allBatches_ = new ovCheckbox(box(10, 10, 143, 15), this, "Render All Text Batches", kAllBatches, {});
    batch_ = new ovSlider("Text Batch To Render", box(10, 35, 180, 28), this, kBatchNumber,
                          {.minimum = kFirstBatch, .maximum = kLastBatch, .value = kFirstBatch});
    const int w = bounds.width(), h = bounds.height();
    cancel_ = new ovButton(box(w - 142, h - 30, 62, 20), this, "Cancel", kCancel, false, nullptr);
    ok_ = new ovButton(box(w - 72, h - 30, 62, 20), this, "OK", kOk, false, nullptr);
    if (all)
        allBatches_->check();
    else
        batch_->setValue(item.VariableIndex);
    matchCheckbox();
    show();
    ovSetFocus(this);
}

VellRenderOptionsDialog::~VellRenderOptionsDialog() {
    delete ok_;
    delete cancel_;
    delete batch_;
    delete allBatches_;
}

void VellRenderOptionsDialog::resetState() {
    ovTabbedWindow::resetState();
    // With the pointers null, the destructor's deletes do nothing, and matchCheckbox and OK leave
    // the controls alone.
    ok_ = cancel_ = nullptr;
    batch_ = nullptr;
    allBatches_ = nullptr;
}

void VellRenderOptionsDialog::run(RenderItemUnit& item) {
    auto dialog = std::make_unique<VellRenderOptionsDialog>(box(0, 0, kWidth, kHeight), kTitle, item);
    ovRunModalLoop(dialog.get());
}

void VellRenderOptionsDialog::matchCheckbox() {
    if (allBatches_ == nullptr || batch_ == nullptr) return;
    if (allBatches_->isChecked()) {
        // The number chosen before is overwritten, so unchecking the box starts again from 1.
        batch_->setValue(kFirstBatch);
        batch_->disable();
    } else {
        batch_->enable();
    }
}

bool VellRenderOptionsDialog::onCommand(ovEvent& event) {
    if (event.value == ovControl::kTabSeen && ovTabbedWindow::onCommand(event)) return true;
    switch (event.commandId) {
    case kOk:
        // The slider's value is cut to a whole number: 3.7 stores 3.
        if (allBatches_ != nullptr && batch_ != nullptr)
            item_.VariableIndex =
                allBatches_->isChecked() ? kAllBatchesIndex : static_cast<int>(std::trunc(batch_->value()));
        ovQuit();
        return true;
    case kCancel: ovQuit(); return true;
    case kAllBatches: matchCheckbox(); return true;
    default: return true;
    }
}

bool VellRenderOptionsDialog::onKeyDown(ovEvent& event) {
    if (event.key == kKeyReturn || event.key == kKeyPadEnter) {
        // Return and keypad Enter go out as the OK command, so the choice is stored in one place.
        sendCommand(kOk, 0, ovControl::kNotifyKind);
        return true;
    }
    return false;
}
