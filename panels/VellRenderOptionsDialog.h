#pragma once

#include "toolkit/ovTabbedWindow.h"

class ovButton;
class ovCheckbox;
class ovSlider;
class RenderItemUnit;

// "Project Rendering Options": which text batches one render-queue item renders, all of them or one batch
// number. The item list runs it modally for a row's item; OK writes the choice into the item, Cancel leaves it.
class VellRenderOptionsDialog : public ovTabbedWindow {
public:
    enum Command { kOk = 1, kCancel = 2, kAllBatches = 3, kBatchNumber = 4 };
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 115;
    static constexpr const char* kTitle = "Project Rendering Options";
    static constexpr int kFirstBatch = 1;
    static constexpr int kLastBatch = 25;

    // Built shown, with the keyboard focus, over the item (not owned), which must outlive the dialog.
    VellRenderOptionsDialog(const ovRect& bounds, const char* title, RenderItemUnit& item);
    ~VellRenderOptionsDialog() override;

    // The dialog at (0, 0) over the item, run modally until OK or Cancel.
    static void run(RenderItemUnit& item);

    ovCheckbox* allBatchesBox() const { return allBatches_; }
    ovSlider* batchSlider() const { return batch_; }

    const char* className() const override { return "VellRenderOptionsDialog"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    void resetState() override;

private:
    void matchCheckbox();

    RenderItemUnit& item_;
    ovCheckbox* allBatches_ = nullptr;
    ovSlider* batch_ = nullptr;
    ovButton* cancel_ = nullptr;
    ovButton* ok_ = nullptr;
};
