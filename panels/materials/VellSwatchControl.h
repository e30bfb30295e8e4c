#pragma once

#include <functional>

#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"
#include "views/SceneViewInput.h"

class SwatchLibraries;
class VellPresetStyle;
class VellStyle;
class ovDevice;
struct SwatchControl;

// The small picture that stands for one library entry in the material and lighting panels: a swatch record (a
// material, object style, light or lighting style) shown by its thumbnail, or a gradient preset by its picture,
// with a frame telling its selection state. It is dragged onto other swatches, docks, editors and scene views of
// its drag kind, and a drop or a double click goes to the library manager of its kind with the pair (dragged
// swatch, target swatch or none).
class VellSwatchControl : public ovDragCtl, public SwatchDragSource, public ovDropTarget {
public:
    enum DragKind : int {
        kMaterialKind = 1,
        kDockMarkerKind = 2,
        kObjectStyleKind = 3,
        kLightingStyleKind = 4,
        kLightKind = 5,
        kGradientPresetKind = 6,
    };
    enum FrameLook : int { kNormalFrame = 0, kDropFrame = 1, kPrimaryFrame = 2, kFurtherFrame = 3 };
    static constexpr int kFrameWidth = 5;
    static constexpr int kBadgePicture = 1194;
    // Drag feedback steps at most this often, for all swatches together.
    static constexpr unsigned kScrollStepMilliseconds = 100;

    // How the swatch takes part in drags and shows its content.
    struct Options {
        bool showsSelection = true;
        bool acceptsAnyDrop = false;
        bool previewsInsertion = true;
        // 1: the insertion preview splits left / right; 0: top / bottom.
        int previewAxis = 1;
    };

    VellSwatchControl(const ovRect& rect, ovWindow* parent, int id, int dragKind, const Options& options);
    ~VellSwatchControl() override;

    // The managers' gestures act on these libraries; none: drops and double clicks do nothing.
    void setLibraries(SwatchLibraries* libraries) { libraries_ = libraries; }
    // The command the libraries know the swatch by (the editors' and docks' numbers); the control id by default.
    void setLibraryCommand(int command) { libraryCommand_ = command; }
    // A bin scrolls one row (direction +1 down, -1 up) while a drag rests near its edge; empty: no bin scrolls.
    using BinScroll = std::function<void(int dragKind, int direction)>;
    void setBinScroll(BinScroll scroll) { binScroll_ = std::move(scroll); }
    // Where a gradient preset dropped on this swatch (target) or double-clicked (none) goes: its editor.
    using PresetDrop = std::function<bool(VellSwatchControl& source, VellSwatchControl* target)>;
    void setPresetDrop(PresetDrop drop) { presetDrop_ = std::move(drop); }
    // Told after the missing-maps question was answered for this swatch's style (1 repair, 2 delete).
    void setRepairAnswered(std::function<void(VellSwatchControl&, int answer)> told) { repairAnswered_ = told; }

    void setStyle(VellStyle* style, bool redraw);
    void setPreset(VellPresetStyle* preset, bool redraw);
    VellStyle* style() const { return style_; }
    VellPresetStyle* preset() const { return preset_; }
    void updateToolTip();
    void setCell(int row, int column);
    void cell(int& row, int& column) const;
    bool showsSelection() const { return options_.showsSelection; }
    void setPreviewAxis(int value) { options_.previewAxis = value; }
    bool hasStyle() const { return style_ != nullptr; }
    bool dropFrameLit() const { return dropFrameLit_; }
    bool insertionPreviewOn() const { return insertionPreviewOn_; }
    void redrawIfShown();
    // The frame of the current state, drawn as five nested rings; answers its width.
    int drawBorder(ovDevice& device);
    FrameLook frameLook() const;
    // The five ring colours of a look, outside to inside, as 0xRRGGBB.
    static void frameColors(FrameLook look, unsigned out[5]);
    // Where the missing-maps badge goes on a swatch of that size.
    static void badgePosition(int width, int height, int& x, int& y);
    // The gesture's view of this swatch for the library managers.
    void describe(SwatchControl& out) const;

    // ---- ovDragCtl and the scene views
    bool canDrag() override { return style_ != nullptr || preset_ != nullptr; }
    void* dragPayload() override;
    SwatchDragPayload swatch() const override;

    // ---- ovDropTarget
    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragLeave(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;
    // What the last drop answered.
    bool lastDropResult() const { return lastDropResult_; }

    const char* className() const override { return "VellSwatchControl"; }
    bool onPaint(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    bool onKeyDown(ovEvent& event) override;

private:
    // The handler of the drag kind for (source, target or none); false for kinds without one.
    bool handOver(VellSwatchControl& source, VellSwatchControl* target, bool alt);
    bool pressOnBadge(const ovEvent& event);

    Options options_;
    bool dropFrameLit_ = false;
    bool insertionPreviewOn_ = false;
    int cellRow_ = -1;
    int cellColumn_ = -1;
    int libraryCommand_;
    VellStyle* style_ = nullptr;
    VellPresetStyle* preset_ = nullptr;
    SwatchLibraries* libraries_ = nullptr;
    BinScroll binScroll_;
    PresetDrop presetDrop_;
    std::function<void(VellSwatchControl&, int)> repairAnswered_;
    bool lastDropResult_ = false;
};
