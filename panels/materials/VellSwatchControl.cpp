// The swatch control: painting its frame and content, and its part in drags, drops and double clicks.
#include "panels/materials/VellSwatchControl.h"

#include "document/SwatchControl.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightManager.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellObjectStyleManager.h"
#include "document/VellPresetStyle.h"
#include "document/VellSceneManager.h"
#include "document/VellStyle.h"
#include "platform/win/WinConstants.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovTickSource.h"

namespace {

// Paints one swatch, keeps track of its drag feedback and passes finished gestures on to the
// library manager of its drag kind. What is shown follows from style_, preset_ and the two
// feedback flags: dragEnter sets a flag, dragLeave and drop clear both, and frameLook and onPaint
// turn them into a frame and a picture. A drop and a double click both go through handOver, the
// latter without a target. Where both a style and a preset are set, the style wins.
constexpr unsigned kBlack = 0x000000, kRed = 0xFC0000, kGreen = 0x00FC00;
constexpr COLORREF kEmptyGrey = RGB(0x6D, 0x6D, 0x6D);

// Converts between byte orders: 0xFC0000 has its red in the high byte, while a COLORREF keeps red
// in the low one, so the result is 0x0000FC.
COLORREF colorRef(unsigned rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The last step of a drag's bin scroll, for every swatch of the run (a drag moves one bin at a time).
uint32_t lastScrollStep = 0;

} // namespace

VellSwatchControl::VellSwatchControl(const ovRect& rect, ovWindow* parent, int id, int dragKind, const Options& options)
    : ovDragCtl(rect, parent, "", id, dragKind), options_(options), libraryCommand_(id) {
    setRepeatsMouseMove(true);
    create();
}

VellSwatchControl::~VellSwatchControl() = default;

void VellSwatchControl::setStyle(VellStyle* style, bool redraw) {
    // The pointer is borrowed: the swatch does not delete its style, so the owner must reset it
    // here before the style goes away.
    style_ = style;
    if (redraw) invalidate();
    updateToolTip();
}

void VellSwatchControl::setPreset(VellPresetStyle* preset, bool redraw) {
    preset_ = preset;
    if (redraw) invalidate();
    updateToolTip();
}

void VellSwatchControl::updateToolTip() {
    if (style_ != nullptr)
        setToolTip(style_->name());
    else if (preset_ != nullptr)
        setToolTip(preset_->name());
    else
        setToolTip("");
}

void VellSwatchControl::setCell(int row, int column) {
    cellRow_ = row;
    cellColumn_ = column;
}

void VellSwatchControl::cell(int& row, int& column) const {
    row = cellRow_;
    column = cellColumn_;
}

void VellSwatchControl::redrawIfShown() {
    if (!isHidden()) invalidate();
}

void* VellSwatchControl::dragPayload() {
    if (style_ != nullptr) return style_;
    return preset_;
}

// Carries the style alone, so a swatch that holds a preset hands over null together with its drag
// kind.
SwatchDragPayload VellSwatchControl::swatch() const {
    return SwatchDragPayload{dragKind(), style_};
}

VellSwatchControl::FrameLook VellSwatchControl::frameLook() const {
    // A drop in progress outranks the selection. Next comes a selected preset, then the style: red
    // for the primary one, green for further ones.
    if (dropFrameLit_) return kDropFrame;
    if (options_.showsSelection && style_ == nullptr && preset_ != nullptr && preset_->selected()) return kPrimaryFrame;
    if (!options_.showsSelection || style_ == nullptr) return kNormalFrame;
    const int state = style_->displayState();
    if (state == VellStyle::kPrimarySelected) return kPrimaryFrame;
    return state != VellStyle::kNotSelected ? kFurtherFrame : kNormalFrame;
}

void VellSwatchControl::frameColors(FrameLook look, unsigned out[5]) {
    static const unsigned kNormal[5] = {kBlack, 0x8D8DA9, 0xC7C7C7, 0xD6D6FE, kBlack};
    // The normal colours stay chosen for a look that neither test below matches.
    const unsigned* chosen = kNormal;
    const unsigned red[5] = {kBlack, kRed, kRed, kRed, kBlack};
    const unsigned green[5] = {kBlack, kGreen, kGreen, kGreen, kBlack};
    if (look == kDropFrame || look == kPrimaryFrame) chosen = red;
    if (look == kFurtherFrame) chosen = green;
    for (int i = 0; i < 5; ++i) out[i] = chosen[i];
}

void VellSwatchControl::badgePosition(int width, int height, int& x, int& y) {
    (void)width;
    // On a swatch 60 high this gives x 4 and y 40: the inner height is 50, less another 10.
    x = kFrameWidth - 1;
    y = (height - 2 * kFrameWidth) - 2 * kFrameWidth;
}

int VellSwatchControl::drawBorder(ovDevice& device) {
    ovRect client;
    getClientRect(client);
    unsigned colors[5];
    frameColors(frameLook(), colors);
    // Ring 0 runs along the outer edge and ring 4 lies four pixels inside it. The returned width
    // of 5 is what onPaint uses to inset the content.
    for (int ring = 0; ring < kFrameWidth; ++ring)
        ovFrameRect(device, ovRect(ring, ring, client.width() - ring, client.height() - ring), colorRef(colors[ring]));
    return kFrameWidth;
}

bool VellSwatchControl::onPaint(ovEvent&) {
    ovPaintDevice paint(this);
    // Everything is drawn off screen and copied once at the end, so the half-finished layers are
    // never visible.
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    const int W = client.width(), H = client.height();
    const int b = drawBorder(device);
    const int w = W - 2 * b, h = H - 2 * b;
    const auto fillInner = [&] { ovFillRect(device, ovRect(b, b, W - b, H - b), kEmptyGrey); };
    ovPicture* picture = nullptr;
    // A swatch of 60 by 60 asks for a thumbnail of 50 by 50. One too small to have an inside asks
    // for none.
    if (style_ != nullptr && w > 0 && h > 0)
        picture = style_->thumbnail(w, h);
    else if (style_ == nullptr && preset_ != nullptr && w > 0)
        picture = preset_->thumbnail();
    if (picture != nullptr) {
        if (insertionPreviewOn_) {
            // Opens a gap where the dragged swatch would go. At 60 by 60 with a left / right split
            // the left 30 pixels turn black with a grey field inside, and the picture starts at x
            // 30.
            const bool leftRight = options_.previewAxis == 1;
            const int halfW = W / 2, halfH = H / 2;
            ovFillRect(device, leftRight ? ovRect(0, 0, halfW, H) : ovRect(0, 0, W, halfH), colorRef(kBlack));
            ovFillRect(device,
                       leftRight ? ovRect(b + 1, b + 1, halfW - 2, H - b - 1)
                                 : ovRect(b + 1, b + 1, W - b - 1, halfH - 2),
                       kEmptyGrey);
            picture->draw(device, leftRight ? halfW : b, leftRight ? b : halfH, 0, 0, 0);
            // The shifted picture runs over the frame: 50 wide from x 30 it covers the right-hand
            // rings, which start at x 55. So the frame is drawn a second time on top.
            drawBorder(device);
        } else {
            picture->draw(device, b, b, 0, 0, 0);
        }
        if (style_ != nullptr && style_->hasMissingImages()) {
            if (ovPicture* badge = ovControl::pictureFromResource(kBadgePicture))
                badge->draw(device, b - 1, picture->height() - 2 * b, 0, 0, 0);
        }
    } else if (style_ == nullptr && preset_ == nullptr && backgroundPicture() != nullptr) {
        const_cast<ovPicture*>(backgroundPicture())->draw(device, b, b, 0, 0, 0);
    } else if (style_ == nullptr && preset_ == nullptr) {
        fillInner();
    }
    device.copyTo(&paint);
    return false;
}

void VellSwatchControl::describe(SwatchControl& out) const {
    out.kind = dragKind();
    out.record = style_;
    out.row = cellRow_;
    out.column = cellColumn_;
    out.command = libraryCommand_;
    out.copyFlag = altAtPress();
}

bool VellSwatchControl::handOver(VellSwatchControl& source, VellSwatchControl* target, bool alt) {
    // Presets go to their editor's callback and are handled before the libraries are tested, so
    // they need none.
    if (dragKind() == kGradientPresetKind) return presetDrop_ ? presetDrop_(source, target) : false;
    if (libraries_ == nullptr) return false;
    SwatchControl from, to;
    source.describe(from);
    if (target != nullptr) target->describe(to);
    // A null target tells the manager that this was a double click. The alt state matters to
    // object styles alone.
    SwatchControl* onto = target != nullptr ? &to : nullptr;
    switch (dragKind()) {
    case kMaterialKind: return libraries_->materials().dropSwatch(from, onto);
    case kObjectStyleKind: return libraries_->objectStyles().dropSwatch(from, onto, alt);
    case kLightingStyleKind: return libraries_->lightingStyles().dropSwatch(from, onto);
    case kLightKind: return libraries_->lights().dropSwatch(from, onto);
    default: return false;
    }
}

bool VellSwatchControl::dragEnter(ovDragCtl* source, ovEvent&) {
    if (source == nullptr || source->dragKind() != dragKind()) return false;
    // An empty swatch, or one that accepts any drop, lights its frame as a whole; a filled one
    // shows the insertion gap if its options allow it.
    if ((style_ == nullptr && preset_ == nullptr) || options_.acceptsAnyDrop) {
        dropFrameLit_ = true;
        invalidate();
        return true;
    }
    if (!options_.previewsInsertion) return false;
    // A swatch dragged over itself is still accepted, but shows no gap, since it would go where it
    // already is.
    if (ovDragPayload() != dragPayload()) {
        insertionPreviewOn_ = true;
        invalidate();
    }
    return true;
}

void VellSwatchControl::dragLeave(ovDragCtl*, ovEvent&) {
    dropFrameLit_ = false;
    insertionPreviewOn_ = false;
    invalidate();
}

void VellSwatchControl::dragOver(ovDragCtl* source, ovEvent& event, bool&) {
    // A cell row below 0, the initial value, means that the swatch has no place in a bin, so there
    // is nothing to scroll.
    if (source == nullptr || source->dragKind() != dragKind() || !binScroll_ || cellRow_ < 0) return;
    const uint32_t now = ovTickCount();
    // The unsigned difference stays right when the tick counter wraps. The time is shared, so
    // crossing from one swatch to the next does not speed up the scroll.
    if (now - lastScrollStep <= kScrollStepMilliseconds) return;
    lastScrollStep = now;
    // Material and light swatches are 60 high, the style swatches 83.
    const int rowHeight = dragKind() == kMaterialKind || dragKind() == kLightKind ? 60 : 83;
    ovRect client;
    parent()->getClientRect(client);
    const int visibleHeight = client.height();
    const int y = event.position.y();
    // Scrolls up from the top 15 pixels of row 0, and down from the last 15 of the parent. With a
    // parent 300 high and rows of 60, y 45 in row 4 gives 285, which just reaches the limit of
    // 285.
    if (cellRow_ == 0 && y <= 15)
        binScroll_(dragKind(), -1);
    else if (y + cellRow_ * rowHeight >= visibleHeight - 15)
        binScroll_(dragKind(), 1);
}

void VellSwatchControl::drop(ovDragCtl* source, ovEvent& event) {
    // The feedback is cleared before the hand-over, so it is gone whether or not the manager takes
    // the drop.
    dropFrameLit_ = false;
    insertionPreviewOn_ = false;
    invalidate();
    // A source that is not a swatch control casts to null and the drop counts as failed.
    auto* dragged = dynamic_cast<VellSwatchControl*>(source);
    lastDropResult_ = dragged != nullptr && handOver(*dragged, this, event.alt);
}

bool VellSwatchControl::onDoubleClick(ovEvent& event) {
    // The base class finishes the press first and the payload is published before the manager is
    // called, with this swatch as the source.
    ovDragCtl::onMouseUp(event);
    publishPayload();
    handOver(*this, nullptr, event.alt);
    return false;
}

bool VellSwatchControl::pressOnBadge(const ovEvent& event) {
    if (style_ == nullptr || !style_->hasMissingImages()) return false;
    const ovPicture* badge = ovControl::pictureFromResource(kBadgePicture);
    if (badge == nullptr) return false;
    ovRect client;
    getClientRect(client);
    // The area lies in the lower left corner: as wide as the badge plus 5 pixels for the frame,
    // and as high as the badge, measured from the bottom edge.
    return event.position.x() <= badge->width() + 5 && event.position.y() >= client.height() - badge->height();
}

bool VellSwatchControl::onMouseDown(ovEvent& event) {
    // A press on the badge asks about the missing maps and starts no drag. For other kinds, or
    // without libraries, it is an ordinary press.
    if (pressOnBadge(event) && libraries_ != nullptr &&
        (dragKind() == kMaterialKind || dragKind() == kObjectStyleKind)) {
        const char* kindText = dragKind() == kMaterialKind ? "Material" : "Object Style";
        const int answer = libraries_->sceneManager().askRepairMissingMaps(style_, kindText);
        if (repairAnswered_) repairAnswered_(*this, answer);
        return true;
    }
    return ovDragCtl::onMouseDown(event);
}

// Answers true whatever the parent says, whereas onKeyDown passes the parent's answer on.
bool VellSwatchControl::onCommand(ovEvent& event) {
    if (parent() != nullptr) parent()->onCommand(event);
    return true;
}

bool VellSwatchControl::onKeyDown(ovEvent& event) {
    if (parent() != nullptr) return parent()->onKeyDown(event);
    return true;
}
