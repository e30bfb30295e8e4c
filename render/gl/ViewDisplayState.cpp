// The view display state's settings with rules of their own, its reset and the default palette.
#include "render/gl/ViewDisplayState.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// The pixel aspects of presets 1 to 10.
constexpr double kPixelAspectPresets[10] = {1.0, 0.9, 1.2, 1.07, 1.42, 1.33, 1.5, 2.0, 0.95, 1.9};
// Softness of the four anti-alias levels that share one supersampling factor.
constexpr double kAntiAliasSoftness[4] = {0.0, 0.6, 1.0, 1.5};

} // namespace

void ViewDisplayState::clearLists() {
    drawMembers.clear();
    drawMemberNoPoints.clear();
    ghostMembers.clear();
    ghostMemberNoPoints.clear();
    listMark = 0;
    profileEditMark = 0;
    editMember.release();
    backgroundPicture.release();
}

void ViewDisplayState::setPixelAspectPreset(int preset) {
    if (preset > 10) return;
    pixelAspect = kPixelAspectPresets[preset <= 0 ? 0 : preset - 1];
}

void ViewDisplayState::setAntiAliasLevel(int level) {
    if (level < 2 || level > 17) {
        quality.antiAliasFactor = 1;
        quality.antiAliasSoftness = 0.0;
        return;
    }
    quality.antiAliasFactor = 2 + (level - 2) / 4;
    quality.antiAliasSoftness = kAntiAliasSoftness[(level - 2) % 4];
}

void ViewDisplayState::setBackgroundColor(const RGBAColor& color) {
    backgroundColor = color;
    backgroundColor.a = 1.0f;
}

void ViewDisplayState::reset() {
    // An emptied list keeps its elements constructed: the names they hold are let go here.
    for (DynArray<NameRef>* list : {&drawMembers, &ghostMembers}) {
        for (int i = 0; i < list->count(); ++i) (*list)[i].release();
        list->setCount(0);
    }
    Vector3 corners[8];
    std::copy(std::begin(editBoxCorners), std::end(editBoxCorners), corners);
    const Vector3 centre = editBoxCenter;
    const SetTimeCallback setTime = setTimeCallback;
    const GetTimeCallback getTime = getTimeCallback;
    void* const timeData = timeCallbackData;
    *this = ViewDisplayState();
    std::copy(std::begin(corners), std::end(corners), editBoxCorners);
    editBoxCenter = centre;
    setTimeCallback = setTime;
    getTimeCallback = getTime;
    timeCallbackData = timeData;
}

ViewDisplayState::Palette::Palette() {
    const RGBAColor wire{0.0f, 0.0f, 0.0f, 1.0f};
    const RGBAColor firstSelection{0.825f, 0.106f, 0.096f, 1.0f};
    const float selectionRed = firstSelection.r;
    const RGBAColor defaults[kPaletteSize] = {
        firstSelection,                             // camera icon
        wire,                                       // wire
        {0.0f, 1.0f, 0.0f, 1.0f},                   // other selection
        firstSelection,                             // first selection
        {0.47f, 0.416f, 0.84f, 1.0f},               // ancestor selected mark
        {0.47f, 0.416f, 0.84f, 1.0f},               // ancestor selected
        {0.0f, 0.0f, 1.0f, 0.5f},                   // path point highlight
        {1.0f, 0.0f, 0.0f, 0.5f},                   // path point
        {0.7f, 0.7f, 1.0f, 0.5f},                   // path line highlight
        {1.0f, 0.7f, 0.7f, 0.5f},                   // path line
        {0.75f, 0.75f, 1.0f, 0.5f},                 // spare
        {0.0f, 0.5f, 0.0f, 1.0f},                   // spare
        {1.0f, 0.0f, 0.0f, 1.0f},                   // axis
        {0.8f, 0.8f, 0.8f, 1.0f},                   // floor
        {0.5f, 0.5f, 0.5f, 1.0f},                   // floor axis
        {0.1f, 0.1f, 0.1f, 1.0f},                   // 2D grid
        {0.5f, 0.5f, 0.5f, 1.0f},                   // 2D grid axis
        {1.0f, 0.5f, 0.5f, 1.0f},                   // sketch
        {0.25f, 0.25f, 0.25f, 1.0f},                // anchor
        {0.5f, 0.5f, 0.25f, 1.0f},                  // anchor selected
        {0.45f, 0.45f, 0.45f, 1.0f},                // handle point
        {0.7f, 0.7f, 0.45f, 1.0f},                  // handle point selected
        {0.35f, 0.35f, 0.35f, 1.0f},                // handle line
        {0.6f, 0.6f, 0.35f, 1.0f},                  // handle line selected
        wire,                                       // outline
        {selectionRed, 0.75f, 0.25f, 1.0f},         // outline selected
        {0.25f, 0.75f * selectionRed, 0.25f, 1.0f}, // outline selected other
        {wire.r, wire.g, 0.25f, 1.0f},              // outline highlight
        {selectionRed, 0.75f, 0.5f, 1.0f},          // outline hidden selected
        {0.25f, selectionRed, 0.5f, 1.0f},          // outline hidden other
        firstSelection,                             // slider bar
        {0.5f, 0.0f, 0.0f, 1.0f},                   // slider knob
        {1.0f, 1.0f, 0.0f, 1.0f},                   // 3D path
        {0.0f, 0.5f, 0.0f, 1.0f},                   // spare
        {0.25f, 0.5f, 0.25f, 1.0f},                 // spare
    };
    std::copy(std::begin(defaults), std::end(defaults), colors);
}
