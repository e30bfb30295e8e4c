// The 3D Preview's cameras: the nine built-in cameras a view looks through by slot, and which layout slot feeds
// which view in each split layout.
#pragma once

// Slot 1 to 9 of a camera name; a name that is none of them (compared exactly) is slot 1, the main camera.
int previewCameraSlot(const char* name);
// The camera name of a slot; null outside 1-9.
const char* previewCameraName(int slot);
// The camera menu's label of a slot: empty outside 1-9.
const char* previewCameraLabel(int slot, bool compCameraLocked);

// The nine layout slots in the order of the workspace keys, with their default cameras.
constexpr int kPreviewLayoutSlotCount = 9;
extern const char* const kPreviewLayoutCameraKeys[kPreviewLayoutSlotCount];
extern const char* const kPreviewLayoutCameraDefaults[kPreviewLayoutSlotCount];
// The first layout slot of a split layout (1-4) and how many views it shows; -1 and 0 for any other layout.
int firstLayoutSlot(int layout);
int viewsOfLayout(int layout);
