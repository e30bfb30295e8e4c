#pragma once

// The seventeen workspace panel kinds of the set-up window: each kind's panel class, title,
// preferred size, scroll permissions and interface-state record class, and the Panel menu's order.
struct SetupPanelKind {
    const char* panelClass;
    const char* title;
    int width;
    int height;
    bool scrollsHorizontally;
    bool scrollsVertically;
    // The record class that keeps the panel's interface state, or null for a panel without one.
    const char* stateClass;
};

namespace setup_panels {

constexpr int kKindCount = 17;
constexpr int kMenuEntryCount = 17;

enum Kind {
    kOutput = 0,
    k3DPreview = 1,
    kAnimationTimeline = 2,
    kAnimationControls = 3,
    kObjectControls = 4,
    kObjectStyles = 5,
    kMaterialEditor = 6,
    kMaterialDocks = 7,
    kMaterialSwatches = 8,
    kLightEditor = 9,
    kLightSwatches = 10,
    kLightingStyles = 11,
    kMaterialSplits = 12,
    kForces = 13,
    kObjectDrawing = 14,
    kObjectList = 15,
    kBatchRendering = 16
};

// The kind's description; null for a kind outside 0..16.
const SetupPanelKind* kindInfo(int kind);
// The kind shown at Panel menu position p, -1 when p is out of range.
int panelKindOfMenuPosition(int position);
// The Panel menu position of the kind, -1 when the menu does not list it.
int menuPositionOfPanelKind(int kind);

} // namespace setup_panels
