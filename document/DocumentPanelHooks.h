#pragma once

#include "document/UndoSteps.h"

#include <functional>

// The panels the document asks to refresh, by the frame manager's panel kinds.
enum DocumentPanelKind : int {
    kPanelOutputSettings = 0,
    kPanel3DPreview = 1,
    kPanelAnimationTimeline = 2,
    kPanelAnimationControls = 3,
    kPanelObjectControls = 4,
    kPanelObjectStyleSwatches = 5,
    kPanelMaterialEditor = 6,
    kPanelMaterialDocks = 7,
    kPanelMaterialSwatches = 8,
    kPanelLightEditor = 9,
    kPanelLightSwatches = 10,
    kPanelLightingStyleSwatches = 11,
    kPanelMaterialSplits = 12,
    kPanelObjectDrawing = 14,
    kPanelObjectList = 15,
};

// What has to be shown again after an undo or redo, by the kind of member the step restored.
enum UndoRefreshGroup : int {
    kRefreshNothing = 0,
    kRefreshObjects,
    kRefreshLight,
    kRefreshTime,
    kRefreshTracks,
    kRefreshText,
};

// The group for an undo or redo result (a member kind, or -1).
int undoRefreshGroup(int resultCode);

// How the document reaches the panels, the track and object managers and the speaker. The application fills it
// once its panels exist; until then every call is empty and the document runs headless.
struct DocumentPanelHooks {
    // The warning beep of a command with nothing to do.
    std::function<void()> beep;
    // Refreshes the open panel of a kind (nothing when it is not open), with the panel's refresh flag.
    std::function<void(int kind, bool flag)> refreshPanel;
    // The size of the open panel's viewer; false when the panel is not open.
    std::function<bool(int kind, int* width, int* height)> viewerSize;
    // The panels and managers that show one refresh group, in their order.
    std::function<void(int group)> refreshGroup;
    // What undo and redo themselves ask of the timeline and the object and track managers.
    UndoHooks undo;
};
