#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Transform.h"
#include "toolkit/ovUIState.h"

class ovPicture;
class SceneX;

// The saved look of the Object Drawing panel: the shelf's mode, tool and sub-tools, the drawing quality, the
// canvas background (colour, image with its thumbnail and placement), the colour scheme with the two object
// opacities, and where the bevel inset sits. Workspaces and layouts keep it as a nested block.
class VellObjectEditorPanelUIState : public ovUIState {
public:
    enum ColorScheme : int { kDefaultScheme = 1, kLightScheme = 2, kDarkScheme = 3 };
    // The shelf's buttons that remember a sub-tool; a remembered entry beyond them names no button.
    static constexpr int kShelfButtonCount = 12;

    VellObjectEditorPanelUIState();
    ~VellObjectEditorPanelUIState() override;

    const char* className() const override { return "VellObjectEditorPanelUIState"; }
    NameTable* keywordTable() override;
    int writeBody(CommandIO* io) override;

    // The document scene whose Prefs-file write leaves out the background image; none by default.
    using DocumentScene = std::function<SceneX*()>;
    void setDocumentScene(DocumentScene scene) { documentScene_ = std::move(scene); }

    int mode = 0;
    int tool = 4;
    int subTool = 4;
    // Per shelf button the sub-tool it last used; 0 where none was kept.
    std::vector<int> lastSubTools;
    int viewQuality = 2;
    float backgroundColor[4] = {0.9f, 0.9f, 0.9f, 1.0f};
    std::string backgroundImage;
    double backgroundOpacity = 1.0;
    bool backgroundImageOn = true;
    bool backgroundImageLocked = false;
    Transform backgroundTransform;
    int colorScheme = kLightScheme;
    double selectedOpacity = 0.75;
    double unselectedOpacity = 0.25;
    double insetLeft = 0.65, insetRight = 1.0, insetTop = 0.65, insetBottom = 1.0;

    // The background image's thumbnail; null when there is none (or the file's was damaged).
    ovPicture* thumbnail() const { return thumbnail_.get(); }
    void setThumbnail(std::unique_ptr<ovPicture> picture);
    std::unique_ptr<ovPicture>& thumbnailSlot() { return thumbnail_; }
    // Writes the thumbnail's JPEG in text form instead of binary.
    void setTextThumbnail(bool text) { textThumbnail_ = text; }
    void clearBackgroundImage() { backgroundImage.clear(); }

private:
    bool writingPrefs() const;

    std::unique_ptr<ovPicture> thumbnail_;
    bool textThumbnail_ = false;
    DocumentScene documentScene_;
};
