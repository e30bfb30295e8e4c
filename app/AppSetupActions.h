#pragma once

#include "app/SetupWindowActions.h"
#include "document/ObjectScrap.h"

class OrvalisApp;

// The application's side of the set-up window's keys and edit commands. Deleting, the sphere and lathe
// commands and undo go to the managers; Copy and Paste go through the application's object clipboard, which
// lives here.
class AppSetupActions : public SetupWindowActions {
public:
    explicit AppSetupActions(OrvalisApp& app) : app_(app) {}

    SceneX* currentScene() override;
    bool plugIn() const override;
    void fileCommand(int command) override;
    void editCommand(int command) override;
    // The sphere and the lathe object; the commands of the other parts do nothing yet.
    void objectCommand(ObjectCommand command) override;
    void openScene() override {}
    void saveScene() override;
    void openPreferences() override {}
    void undo() override;
    void redo() override;
    void setViewerMode(int mode) override;
    void setViewerTool(int tool) override;
    FrameRange frameRange() override;
    // The segment after (before) the current one on its row, as one undo step of every track.
    void selectNeighbourSegment(bool next, bool extend) override;
    void deleteSelectedSegments() override;
    // The selected objects, in selection order, onto the clipboard; false when none is selected.
    bool copyObjects(SceneX& scene) override;
    bool pasteObjects(bool offset, bool newLayer) override;
    bool clipboardHasContent() override;
    bool duplicateSelectedTrack() override;
    int deleteSelectedObjects(bool withTracks, bool checkText, bool recordUndo) override;

    ObjectScrap& objectScrap() { return scrap_; }
    // While set, pasting curves with an offset of zero asks first; a paste moved by the small nudge clears it.
    bool asksBeforeZeroOffsetPaste() const { return askZeroOffset_; }

private:
    OrvalisApp& app_;
    ObjectScrap scrap_;
    bool askZeroOffset_ = true;
};
