#pragma once

class SceneX;

// What the set-up window's keys and edit commands ask of the application around it: the menu
// handlers, the scene manager's viewer, undo and files, and the object manager's commands. The
// application implements it; tests record the calls.
class SetupWindowActions {
public:
    // The frame range the timeline keys move in.
    struct FrameRange {
        int start = 0;
        int end = 300;
        double current = 0;
        int workStart = 0;
        int workEnd = 300;
    };
    // The object commands the Ctrl keys give.
    enum class ObjectCommand { Sphere, Lathe, IllustratorArt, Import3DModel, ObjectStats, Text, Export };

    virtual ~SetupWindowActions() = default;

    virtual SceneX* currentScene() = 0;
    virtual bool plugIn() const = 0;
    virtual void fileCommand(int command) = 0;
    virtual void editCommand(int command) = 0;
    virtual void objectCommand(ObjectCommand command) = 0;
    virtual void openScene() = 0;
    virtual void saveScene() = 0;
    virtual void openPreferences() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual void setViewerMode(int mode) = 0;
    virtual void setViewerTool(int tool) = 0;
    virtual FrameRange frameRange() = 0;
    // Alt with the arrows and Delete edit the selected track segments.
    virtual void selectNeighbourSegment(bool next, bool extend) = 0;
    virtual void deleteSelectedSegments() = 0;
    // The object clipboard: copies the members; false when it took nothing.
    virtual bool copyObjects(SceneX& scene) = 0;
    // Pastes the clipboard into the scene; false when there was nothing to paste.
    virtual bool pasteObjects(bool offset, bool newLayer) = 0;
    virtual bool clipboardHasContent() = 0;
    virtual bool duplicateSelectedTrack() = 0;
    virtual int deleteSelectedObjects(bool withTracks, bool checkText, bool recordUndo) = 0;
};
