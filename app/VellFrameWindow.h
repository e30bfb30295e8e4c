#pragma once

#include "toolkit/ovFrameWindow.h"

class SetupWindowActions;
class VellFrameManager;

// The set-up window: the workspace frame window with the keyboard of the whole set-up phase and the
// edit commands Cut, Copy, Paste and Duplicate for scene objects. While it exists it is the owner
// of dialogs that name none.
class VellFrameWindow : public ovFrameWindow {
public:
    // A space bar released within this time after it went down is a tap.
    static constexpr uint32_t kSpaceTapTicks = 700;
    static constexpr const char* kCannotCopyTracks =
        "\rYou cannot copy Tracks. To duplicate a Track, select the track and then choose the Edit> Duplicate menu "
        "item.";
    // The results of copy's refusal-aware form.
    enum class CopyResult { Copied, NothingSelected, Refused };

    VellFrameWindow(const ovRect& rect, ovWindow* parent, const char* title, bool topBarEnabled,
                    const ovWindowOptions& options, const ovFrameTree* layout);
    ~VellFrameWindow() override;

    void setFrameManager(VellFrameManager* manager) { manager_ = manager; }
    void setActions(SetupWindowActions* actions) { actions_ = actions; }

    const char* className() const override { return "VellFrameWindow"; }
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;
    bool onKeyUp(ovEvent& event) override;
    // Closing the window ends the set-up loop; the frame manager takes the window down afterwards.
    bool onOtherMessage(ovEvent& event) override;
    // The application's own idle work (the update check's reply) runs while the set-up window is up.
    void onIdle() override;
    // Focus lost or the window deactivated: the 3D Preview redraws what it shows of the selection; a
    // deactivation also stops playback.
    void onFocusLost() override { focusLost(); }
    void focusLost();
    void deactivated();

    bool handlesEditCommands() const { return true; }
    bool canCopy() override;
    bool canPaste() override;
    bool cut() override;
    bool copy() override;
    CopyResult copySelection();
    bool paste(bool offset, bool newLayer);
    bool duplicate(bool offset);

private:
    bool ctrlKey(const ovEvent& event, int key);
    void plainKey(const ovEvent& event, int key);
    void timelineStep(int key, bool shift);
    void zoomFrameUnderCursor();
    void sendToPanel(int kind, int command, int value);
    void tellPreview(int how);

    VellFrameManager* manager_ = nullptr;
    SetupWindowActions* actions_ = nullptr;
    // The default owner of alerts and dialogs before this window took the place.
    HWND previousDefaultOwner_ = nullptr;
};
