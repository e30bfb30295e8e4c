#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ovUIState.h"

class ovPicture;
class SceneX;

// The saved state of the 3D Preview: the shelf's mode and tools, the view quality, the background, the split
// layout with its fractions and the camera of every view in every layout, the floor and the overlay grids, and (in
// memory only) the names of the selected members. Workspaces and projects keep it as a nested block.
class Vell3DPanelUIState : public ovUIState {
public:
    // The floor and grid switches, in the order of their keys (the grid menu's items without its separator).
    enum Switch {
        kShowFloor,
        kAlphaCheckers,
        kGridActionSafe,
        kGridTitleSafe,
        kGridLowerThird,
        kGridUpperThird,
        kGrid12Field,
        kGrid4x3Inside16x9,
        kSwitchCount
    };
    static constexpr int kCameraCount = 9;
    static constexpr int kFirstLayout = 1, kLastLayout = 4;
    static const char* const kSwitchKeys[kSwitchCount];

    Vell3DPanelUIState();
    ~Vell3DPanelUIState() override;

    const char* className() const override { return "Vell3DPanelUIState"; }
    NameTable* keywordTable() override;
    int writeBody(CommandIO* io) override;

    // The document scene whose Prefs-file write leaves out the background image; none by default.
    using DocumentScene = std::function<SceneX*()>;
    void setDocumentScene(DocumentScene scene) { documentScene_ = std::move(scene); }
    // Writes the thumbnail's JPEG in text form instead of binary.
    void setTextThumbnail(bool text) { textThumbnail_ = text; }

    std::vector<std::string> selectedNames;
    int mode = 0;
    int tool = 4;
    int subTool = 4;
    int viewQuality = 2;
    float backgroundColor[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    std::string backgroundImage;
    double backgroundOpacity = 1.0;
    bool backgroundImageOn = true;
    bool backgroundImageLocked = false;
    bool objectAxisMode = false;
    bool simulationOn = true;
    // 1-4; a record read with another value leaves the panel's layout as it is.
    int viewsActive = 1;
    double horizontalSplit = 0.5;
    double verticalSplit = 0.5;
    std::string cameras[kCameraCount];
    bool switches[kSwitchCount] = {true, false, false, false, false, false, false, false};

    // The background image's thumbnail; null when there is none (or the file's was damaged).
    ovPicture* thumbnail() const { return thumbnail_.get(); }
    void setThumbnail(std::unique_ptr<ovPicture> picture);
    std::unique_ptr<ovPicture>& thumbnailSlot() { return thumbnail_; }

private:
    bool writingPrefs() const;

    std::unique_ptr<ovPicture> thumbnail_;
    bool textThumbnail_ = false;
    DocumentScene documentScene_;
};
