// The 3D Preview's camera slots and per-layout cameras.
#include "panels/Vell3DPanelCameras.h"

#include <cstring>
#include <iterator>

#include "views/CameraBarLabels.h"

namespace {
// A name's position plus one is its slot number, so the order is fixed: previewCameraSlot and
// previewCameraName both count on it.
constexpr const char* kSlotCameras[] = {"dflt_cam", "|CamAlt1",  "|CamAlt2", "|CamFront", "|CamBack",
                                        "|CamLeft", "|CamRight", "|CamTop",  "|CamBottom"};
// The layouts' slots lie end to end: layout 3 starts at 3 and shows 2 views, so it owns slots 3
// and 4, and layout 4 follows with 5 to 8.
constexpr int kFirstSlotOfLayout[] = {0, 1, 3, 5};
constexpr int kViewsOfLayout[] = {1, 2, 2, 4};
} // namespace

const char* const kPreviewLayoutCameraKeys[kPreviewLayoutSlotCount] = {
    "OneCamera",   "TwoVertCamera1", "TwoVertCamera2", "TwoHorizCamera1", "TwoHorizCamera2",
    "FourCamera1", "FourCamera2",    "FourCamera3",    "FourCamera4"};
const char* const kPreviewLayoutCameraDefaults[kPreviewLayoutSlotCount] = {
    "dflt_cam", "dflt_cam", "|CamTop", "|CamTop", "dflt_cam", "|CamTop", "dflt_cam", "|CamFront", "|CamRight"};

// The null test sits in the loop condition, so a null name skips strcmp and ends at slot 1.
// "|CamTop" matches at index 7 and gives slot 8.
int previewCameraSlot(const char* name) {
    for (int i = 0; name != nullptr && i < static_cast<int>(std::size(kSlotCameras)); ++i)
        if (std::strcmp(kSlotCameras[i], name) == 0) return i + 1;
    return 1;
}

const char* previewCameraName(int slot) {
    return slot >= 1 && slot <= static_cast<int>(std::size(kSlotCameras)) ? kSlotCameras[slot - 1] : nullptr;
}

const char* previewCameraLabel(int slot, bool compCameraLocked) {
    return previewCameraName(slot) != nullptr ? cameraSlotLabel(slot, compCameraLocked) : "";
}

// Callers loop up to viewsOfLayout, which is 0 wherever this is -1, so the -1 is not used as an
// index.
int firstLayoutSlot(int layout) {
    return layout >= 1 && layout <= 4 ? kFirstSlotOfLayout[layout - 1] : -1;
}

int viewsOfLayout(int layout) {
    return layout >= 1 && layout <= 4 ? kViewsOfLayout[layout - 1] : 0;
}
