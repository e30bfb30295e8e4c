#pragma once

#include <functional>

#include "foundation/DynArray.h"
#include "toolkit/ovUIState.h"
#include "views/VellViewSet.h"

class SceneX;

// The saved look of the Object List: the preview's height, the shelf's mode and tool, auto-fit, the view quality
// and the eight View Sets by member name. Workspaces and projects keep it as a nested block; the Prefs file
// leaves the View Sets out, since they name members of one scene.
class VellObjectListPanelUIState : public ovUIState {
public:
    static constexpr int kViewSetCount = 8;
    static constexpr int kDefaultPreviewHeight = 185;

    VellObjectListPanelUIState();

    const char* className() const override { return "VellObjectListPanelUIState"; }
    NameTable* keywordTable() override;
    int writeBody(CommandIO* io) override;

    // The document scene whose Prefs-file write leaves out the View Sets; none by default.
    using DocumentScene = std::function<SceneX*()>;
    void setDocumentScene(DocumentScene scene) { documentScene_ = std::move(scene); }

    // Empties every View Set.
    void clearViewSets();

    int previewHeight = kDefaultPreviewHeight;
    int mode = 0;
    int tool = 4;
    bool autoFit = true;
    int viewQuality = 2;
    DynArray<VellViewSetFlat> viewSets;

private:
    DocumentScene documentScene_;
};
