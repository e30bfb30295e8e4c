#pragma once

#include "toolkit/ovRect.h"

// Where the Object List places its parts for a client size and a preview height: the shelf row at the top, the
// preview below it, the splitter strip under the preview, then the View Set caption and buttons, a black line and
// the layer list to the bottom. The preview height a workspace or a drag asks for is kept between 20 and the
// client height less the room the rest needs (that upper limit wins on a panel too short for both, down to no
// preview at all).
namespace object_list_layout {

inline constexpr int kShelfLeft = 5, kShelfTop = 5, kShelfHeight = 36;
inline constexpr int kPreviewTop = 41;
inline constexpr int kSplitterHeight = 6;
inline constexpr int kLowestPreview = 20;
// The client height the shelf, strip, buttons and a few rows need beside the preview.
inline constexpr int kRoomBesidePreview = 121;
inline constexpr int kButtonSize = 20;
inline constexpr int kCaptionWidth = 53;
inline constexpr int kViewSetCount = 8;

int clampPreviewHeight(int height, int clientHeight);

struct Parts {
    ovRect shelf;
    ovRect preview;
    ovRect splitter;
    ovRect caption;
    ovRect buttons[kViewSetCount];
    ovRect line;
    ovRect list;
};

// The parts for a preview height already clamped.
Parts layoutParts(int clientWidth, int clientHeight, int previewHeight);

// Whether a press at y is on the splitter strip under a preview of that height.
bool onSplitter(int y, int previewHeight);

} // namespace object_list_layout
