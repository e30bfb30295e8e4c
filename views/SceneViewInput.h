// What a scene view's mouse and key handling keeps between events: the tool a held key lends the view, the
// manipulator's own mode and tool while the space bar navigates, the gesture under way and a swatch dragged over
// the view.
#pragma once

#include <functional>

#include "toolkit/ovPoint.h"

class Object;
class VellSceneView;
class ovWindow;

// The swatch kinds the swatch bins drag onto a view.
enum SwatchDragKind : int { kDraggedMaterial = 1, kDraggedObjectStyle = 3, kDraggedLightingStyle = 4 };

// What a dragged swatch carries: its kind and its bin's record (a VellStyle); a null style is an empty swatch.
struct SwatchDragPayload {
    int kind = 0;
    const void* style = nullptr;
};

// Drag controls of the swatch bins derive from this, so a view tells a swatch from any other dragged control.
class SwatchDragSource {
public:
    virtual ~SwatchDragSource() = default;
    virtual SwatchDragPayload swatch() const = 0;
};

// What the view's input reaches beyond the view; each hook is skipped when empty (its panel or manager is
// absent).
struct SceneViewInputHooks {
    // A camera edit of the main camera goes into the pose under the time marker; keyStep marks an arrow-key step.
    std::function<void(bool keyStep)> recordPoseEdit;
    // The camera manager's record of the current view.
    std::function<void()> recordCurrentView;
    // The object manager re-reads the scene's selection.
    std::function<void()> syncSelection;
    // An open panel of the kind hears that the selection changed.
    std::function<void(int panelKind, int reason)> selectionChanged;
    // Backspace or Delete: true when the Object Controls panel took it as its delete command.
    std::function<bool(bool alt)> deleteKey;
    // Applies a dropped swatch at the point of the view, seen through that view's camera; the answer is what the drop
    // reports.
    std::function<bool(VellSceneView& view, const SwatchDragPayload& swatch, const ovPoint& point, bool alt)>
        applySwatch;
    // Space pressed in a view: true when the open timeline took it as the start of a tap (toggling playback).
    std::function<bool()> spaceDown;
    // The space bar was used to navigate: the timeline forgets the tap.
    std::function<void()> spaceTapCancelled;
    // True once per run of the program: a track manager exists, "DoIAlertAboutTweaks" is on and the tweak warning
    // was not shown yet; the answer counts it as shown.
    std::function<bool()> claimTweakWarning;
    // Alt+Home with the timeline open: to the scene's first frame, or with Shift to the work area's first frame.
    std::function<void(bool workArea)> timelineToStart;
    // Alt+arrow: every track recorded as one undo step, then the current track's next (or previous) segment is
    // selected, extending the selection when asked, which moves the time marker.
    std::function<void(bool next, bool extend)> stepSegment;
    // A double click on an object: the object manager opens the text editor when it is a text object.
    std::function<bool(Object* object)> editTextOfObject;
    // The frame manager's main frame window: while the keyboard focus is in another host window (a floating palette
    // or a dialog keeps it), the mouse entering a view leaves the focus where it is. Null or empty: no such check.
    std::function<ovWindow*()> mainFrameWindow;
};

struct SceneViewInputState {
    // The tool and sub-tool a held Alt replaced, -1 when none.
    int springSavedTool = -1;
    int springSavedSubTool = -1;
    int savedManipulatorMode = 0;
    int savedManipulatorTool = 0;
    bool navigationOverride = false;
    bool spaceNavigating = false;
    bool zoomOutSwap = false;
    bool restorePending = false;
    bool mouseIsDown = false;
    bool dragStarted = false;
    bool pointerMoved = false;
    bool toolInputEnabled = true;
    bool groupSelect = false;
    ovPoint pressPoint;
    ovPoint mousePoint;
    // The rubber band of the zoom and selection tools, -1 everywhere when none.
    int zoomBand[4] = {-1, -1, -1, -1};
    // 0 nothing, 1 material, 2 object style, 3 lighting style.
    int dropKind = 0;
    ovPoint dropPoint{-1, -1};
    int dropMarkerWidth = 0;
    int dropMarkerHeight = 0;
};
