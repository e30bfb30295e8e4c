// VellLayer: the row's label and picture.
#include <string>

#include "animation/AnimTrack.h"
#include "animation/AnimTrackSegment.h"
#include "panels/layers/LayerRowModel.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "platform/win/WinGdi.h"
#include "render/RenderItemUnit.h"
#include "scene/Object.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovOffscreenDevice.h"
#include "toolkit/ovPaintDevice.h"

namespace {

// Builds a row's label and draws the row on an offscreen device, which is copied to the window as
// the last step. Painting first settles two flags, selected and pink, from the row's kind, its
// track and its ancestors. Those flags, with the drop state, the lock and visibility switches and
// the list's current object, then pick one fill colour and the text colour.
constexpr COLORREF kBand = RGB(126, 126, 126);
constexpr COLORREF kDropIntoFill = RGB(127, 76, 76);
constexpr COLORREF kLockedOrHiddenFill = RGB(157, 157, 157);
constexpr COLORREF kAncestorSelectedFill = RGB(120, 106, 214);
constexpr COLORREF kCurrentFill = RGB(153, 32, 31);
constexpr COLORREF kSelectedFill = RGB(85, 149, 110);
constexpr COLORREF kPinkFill = RGB(192, 167, 167);
constexpr COLORREF kPlainFill = RGB(238, 238, 238);
constexpr COLORREF kFrameLight = RGB(100, 100, 100);
constexpr COLORREF kDropMark = RGB(255, 232, 0);

// The last path component of a '/'- or '\\'-separated path.
std::string lastComponent(const std::string& path) {
    // A path without a separator comes back whole, and one that ends in a separator gives an empty
    // string: "out/shots/a" gives "a", "out/" gives "".
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The track must not be null; a track without segments gives false.
bool hasSelectedSegment(AnimTrack* track) {
    for (int i = 0; i < track->segmentCount(); ++i)
        if (track->segment(i)->isSelected()) return true;
    return false;
}

// The walk starts at the parent, so the node's own selection does not count, and it stops before
// the root. A selected ancestor without an object is passed over.
bool ancestorSelected(DAGNode* node) {
    for (DAGNode* up = node != nullptr ? node->parent() : nullptr; up != nullptr && !up->isRoot(); up = up->parent())
        if (layer_model::objectOf(up) != nullptr && up->isSelected()) return true;
    return false;
}

} // namespace

std::string VellLayer::label() const {
    if (kind_ != kRenderRow) return name();
    std::string text = itemLabel_;
    if (renderItem_ == nullptr) return text;
    // With itemLabel_ "Main", path "out/a" and index 2, the text is "Main    [a", the suffix, then
    // "]    (2)".
    text += "    [" + lastComponent(renderItem_->OutputPath.text()) +
            RenderItemUnit::outputSuffix(renderItem_->Type, true, -1) + "]";
    // The text batch the item renders; -1 renders them all and says nothing.
    if (renderItem_->VariableIndex != -1) text += "    (" + std::to_string(renderItem_->VariableIndex) + ")";
    return text;
}

bool VellLayer::onPaint(ovEvent&) {
    // A camera or light row paints as an object row does; a row bound to nothing paints nothing.
    DAGNode* bound = node();
    if (bound == nullptr && kind_ != kRenderRow) return false;
    ovPaintDevice paint(this);
    ovOffscreenDevice device(this);
    ovRect client;
    getClientRect(client);
    const int h = client.height(), w = client.width();
    const int left = kSwitchSize * switchColumnCount();
    const int indent = depth_ + (warpTrack_ ? 1 : 0);
    ovFillRect(device, ovRect(left, 0, left + kIndentStep * indent + kSwitchSize, h), kBand);

    // A track row whose track is not found keeps rowSelected_, where isSelected() would answer
    // false.
    bool sel = kind_ == kObjectRow ? isSelected() : rowSelected_;
    bool pink = false;
    const bool ancestorSel = kind_ == kObjectRow && ancestorSelected(bound);
    AnimTrack* track = kind_ != kRenderRow ? trackOfMember() : nullptr;
    if (track != nullptr) {
        sel = track->isSelected();
        // On an object track the order of the tests is their rank: a selected track node makes the
        // row selected, ahead of the cases that turn it pink. Other track types keep the track's
        // own selection.
        if (track->trackType() == AnimTrack::kObjectTrack) {
            SceneMember* trackNode = track->trackNodeMember();
            if (trackNode != nullptr && trackNode->isSelected()) {
                sel = true;
            } else if (bound != nullptr && bound->isTopLevel() && hasSelectedSegment(track)) {
                sel = false, pink = true;
            } else if (kind_ == kTrackRow && track->isSelected()) {
                sel = false, pink = true;
            } else {
                sel = isSelected();
                if (kind_ == kObjectRow && bound != nullptr && bound->isTopLevel() && track->isSelected())
                    sel = false, pink = true;
            }
        }
    }
    if (kind_ == kRenderRow) sel = rowSelected_;

    auto* list = dynamic_cast<VellLayerList*>(parent() != nullptr ? parent()->parent() : nullptr);
    const Object* current = list != nullptr ? list->currentObject() : nullptr;
    COLORREF fill = kPlainFill;
    // The first match wins, so a drop into the row hides its selection. The locked or hidden fill
    // shows only on selected rows; an unselected locked row stays plain or pink.
    if (dropHighlight_ && dropInto_)
        fill = kDropIntoFill;
    else if (sel || ancestorSel) {
        if (isLocked() || !isVisible())
            fill = kLockedOrHiddenFill;
        else if (ancestorSel)
            fill = kAncestorSelectedFill;
        else if (kind_ == kRenderRow || (current != nullptr && current == bound))
            fill = kCurrentFill;
        else
            fill = kSelectedFill;
    } else if (pink || partlySelected_) {
        fill = kPinkFill;
    }
    const int x0 = nameLeft(), x1 = w - kSwitchSize * rightColumnCount();
    const ovRect box(x0, 0, x1, h);
    ovFillRect(device, box, fill);
    ovStrokeLines(device, kFrameLight, 1, {{x0, 0}, {x1 - 1, 0}, {x1 - 1, h}});
    ovStrokeLines(device, RGB(0, 0, 0), 1, {{x0, 0}, {x0, h - 1}, {x1, h - 1}});
    // Drawn after the frame, so the three-pixel mark covers the frame's edge.
    if (dropHighlight_ && !dropInto_)
        ovFillRect(device, dropAbove_ ? ovRect(x0, 0, x1, 3) : ovRect(x0, h - 3, x1, h), kDropMark);

    const bool whiteText = sel || ancestorSel || (dropHighlight_ && dropInto_);
    const std::string text = label();
    RECT r = {x0 + 5, 4, x1, h - 1};
    SetTextColor(device.dc(), whiteText ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // Without the transparent mode, DrawTextA would paint the background colour behind the letters
    // over the fill.
    const int previousMode = SetBkMode(device.dc(), TRANSPARENT);
    DrawTextA(device.dc(), text.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_WORDBREAK);
    SetBkMode(device.dc(), previousMode);
    device.copyTo(&paint);
    return false;
}
