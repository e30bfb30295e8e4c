#pragma once

#include "app/SetupWindowActions.h"

class OrvalisApp;

// The application's side of the set-up window's keys and edit commands. Deleting, the sphere and lathe
// commands and undo go to the managers; the object clipboard belongs to a part that is not here yet:
// copying takes nothing, so that Cut never deletes what it could not copy.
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
    void selectNeighbourSegment(bool, bool) override {}
    void deleteSelectedSegments() override {}
    bool copyObjects(SceneX&) override { return false; }
    bool pasteObjects(bool, bool) override { return false; }
    bool clipboardHasContent() override { return false; }
    bool duplicateSelectedTrack() override { return false; }
    int deleteSelectedObjects(bool withTracks, bool checkText, bool recordUndo) override;

private:
    OrvalisApp& app_;
};
