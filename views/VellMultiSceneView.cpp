// VellMultiSceneView: placing the panes of the layout, painting and dragging the dividers between them.
#include "views/VellMultiSceneView.h"
#include "document/VellSceneManager.h"

#include "render/VellSceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "foundation/BusyCursor.h"
#include "toolkit/ovBrush.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPen.h"
#include "views/VellSceneView.h"
#include "views/VellSceneViewTopMenu.h"
#include "views/ViewManipulator.h"

namespace {
// A press this close to a divider line takes it.
constexpr int kGrabDistance = kDividerHalfWidth + 1;
// Fractions this close to the middle snap to it.
constexpr double kSnapDistance = 0.01;
// The strokes of a grip reach half of this to either side of its centre: centred on 200, they run
// from 195 to 205.
constexpr int kGripLength = 10;
// Layout 4 draws a grip on a half of a divider only when that half is this long.
constexpr int kGripRoom = 41;
constexpr int kGripColor = 5;
constexpr int kStripHeight = VellSceneViewTopMenu::kHeight;

// Makes the exact middle easy to hit while dragging: 0.492 becomes 0.5, while 0.48 stays as it is.
double snapped(double fraction) {
    return std::fabs(fraction - 0.5) <= kSnapDistance ? 0.5 : fraction;
}
double clamped(double fraction) {
    return std::clamp(fraction, 0.0, 1.0);
}
} // namespace

VellMultiSceneView::VellMultiSceneView(const ovRect& rect, ovWindow* parent, int controlId)
    : ovControl(rect, parent, "VellMultiSceneView", controlId) {
    create();
    setBackgroundColor(ovColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey), false);
}

VellMultiSceneView::~VellMultiSceneView() {
    for (int i = 0; i < topMenus_.count(); ++i) delete topMenus_[i];
}

// Strips and views are matched by index alone: topMenu(i) is taken as the strip of views_[i]. If
// an early view had no strip and a later one did, the later strip would be placed over the wrong
// view.
void VellMultiSceneView::addView(VellSceneView* view, bool withTopMenu) {
    if (!view) return;
    if (withTopMenu) {
        // The strip becomes a sibling of the view, not its child, so hiding or moving the view
        // does not carry it along; placeView and hideView handle both. The rectangle given here
        // only serves until the first placement.
        topMenus_.append(
            new VellSceneViewTopMenu(ovRect(0, 0, 100, kStripHeight), view->parent(), view->cameraName(), view));
        view->setHasTopMenu(true);
    }
    views_.append(view);
}

// Answers null for an index without a strip, which is how the placing code tells views with strips
// from those without.
VellSceneViewTopMenu* VellMultiSceneView::topMenu(int index) const {
    return index >= 0 && index < topMenus_.count() ? topMenus_[index] : nullptr;
}

void VellMultiSceneView::setLayout(int layout, bool apply) {
    const int needed = viewsNeededBy(layout);
    // A negative count, or more views than were added, keeps the old layout. The caller can find
    // out by reading layout() afterwards.
    if (needed >= 0 && views_.count() >= needed) layout_ = layout;
    if (apply) relayout();
}

void VellMultiSceneView::setHorizontalSplit(double fraction) {
    horizontalSplit_ = clamped(fraction);
}

void VellMultiSceneView::setVerticalSplit(double fraction) {
    verticalSplit_ = clamped(fraction);
}

// Feeds the present bounds back through setBounds, which does the actual placing. This is how a
// changed layout or split takes effect without the control being resized.
void VellMultiSceneView::relayout() {
    ovRect rect;
    getBounds(rect);
    setBounds(rect);
    invalidate();
}

// Collects what paneRect needs from the live window, so it has to be called after the window has
// its new size. The inset edges are kept by the second view itself; with fewer than two views
// those fields keep their defaults.
MultiViewGeometry VellMultiSceneView::geometry() const {
    ovRect rect;
    getBounds(rect);
    MultiViewGeometry g;
    g.layout = layout_;
    g.width = rect.width();
    g.height = rect.height();
    g.horizontalSplit = horizontalSplit_;
    g.verticalSplit = verticalSplit_;
    if (views_.count() > 1) {
        const VellSceneView* inset = views_[1];
        g.insetLeft = inset->insetLeft();
        g.insetTop = inset->insetTop();
        g.insetRight = inset->insetRight();
        g.insetBottom = inset->insetBottom();
    }
    return g;
}

void VellMultiSceneView::placeView(int index, const ovRect& pane) {
    VellSceneView* view = views_[index];
    const bool inset = layout_ == kLayoutInset;
    // The strip sits over the whole view in the inset layout, above it in the others; a pane lower than its
    // strip leaves the view empty rather than upside down.
    const int viewTop = inset ? pane.top() : std::min(pane.top() + kStripHeight, pane.bottom());
    view->show();
    view->setBounds(ovRect(pane.left(), viewTop, pane.right(), pane.bottom()));
    view->setSplitBevelDisplay(layout_ != kLayoutStacked);
    // The second view of the inset layout goes without a strip; setBounds hides the one it may
    // have shown in an earlier layout.
    if (VellSceneViewTopMenu* menu = topMenu(index); menu && !(inset && index == 1)) {
        // The name is read again at each placement, because the view may have changed cameras
        // since the strip was made.
        menu->setCameraName(view->cameraName());
        menu->show();
        menu->setBounds(ovRect(pane.left(), pane.top(), pane.right(), pane.top() + kStripHeight));
    }
}

void VellMultiSceneView::hideView(int index) {
    views_[index]->hide();
    if (VellSceneViewTopMenu* menu = topMenu(index)) menu->hide();
}

void VellMultiSceneView::setBounds(const ovRect& rect) {
    // The window is resized first, because geometry() reads the size back from it.
    ovWindow::setBounds(rect);
    // With too few views for the layout nothing is placed or hidden, which also covers the time
    // before the panel has added its views.
    if (views_.count() < viewsNeededBy(layout_) || views_.isEmpty()) return;
    const MultiViewGeometry g = geometry();
    const int shown = std::min(panesShownBy(layout_), views_.count());
    for (int i = 0; i < shown; ++i) placeView(i, paneRect(g, i));
    if (layout_ == kLayoutInset && shown > 1)
        if (VellSceneViewTopMenu* menu = topMenu(1)) menu->hide();
    // Views beyond the layout's panes are hidden explicitly, as they may still be visible from a
    // layout that showed more.
    for (int i = shown; i < views_.count(); ++i) hideView(i);
}

void VellMultiSceneView::setObjects(const DynArray<AString>& names, bool fit) {
    for (int i = 0; i < views_.count(); ++i) views_[i]->setObjects(names, fit);
}

void VellMultiSceneView::refreshDrawnMembers() {
    for (int i = 0; i < views_.count(); ++i) views_[i]->refreshDrawnMembers();
}

void VellMultiSceneView::setLocalAxes(bool on) {
    for (int i = 0; i < views_.count(); ++i)
        if (ViewManipulator* manipulator = views_[i]->manipulator()) manipulator->setLocalAxes(on);
}

// Command 1 is handled apart: in the inset layout it gives the focus to the first view, and in the
// others it does nothing. Any other command is passed on to the owner, after a redraw of all views
// when its id is that of one of them.
bool VellMultiSceneView::onCommand(ovEvent& event) {
    if (event.commandId != 1) {
        bool fromView = false;
        for (int i = 0; i < views_.count(); ++i) fromView = fromView || views_[i]->id() == event.commandId;
        if (fromView)
            for (int i = 0; i < views_.count(); ++i) views_[i]->redraw();
        notifyOwner(0, kNotifyKind);
    } else if (layout_ == kLayoutInset && !views_.isEmpty()) {
        ovSetFocus(views_[0]);
        views_[0]->onMouseEnter(nullptr);
    }
    return false;
}

bool VellMultiSceneView::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    const MultiViewGeometry g = geometry();
    const int w = g.width, h = g.height;
    // The drawn line is kept inside the control even when the split is 0 or 1: in a width of 400,
    // a split of 1.0 draws at 396. The lower bound is applied last, so a control only 3 wide gives
    // 2, not -1. Only the painting is limited; the stored split is unchanged.
    const int x = static_cast<int>(std::max(2.0, std::min(w * horizontalSplit_, w - 4.0)));
    const int y = static_cast<int>(std::max(2.0, std::min(h * verticalSplit_, h - 4.0)));
    const ovBrush grey(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey);
    device.fillRect(ovRect(0, 0, w, h), grey);
    const bool rows = layout_ == kLayoutStacked || layout_ == kLayoutFour;
    const bool columns = layout_ == kLayoutSideBySide || layout_ == kLayoutFour;
    if (rows) device.fillRect(ovRect(0, y - kDividerHalfWidth, w, y + kDividerHalfWidth + 1), grey);
    if (columns) device.fillRect(ovRect(x - kDividerHalfWidth, 0, x + kDividerHalfWidth + 1, h), grey);
    const ovColor gripColor(kGripColor);
    ovPen pen(1, &gripColor);
    pen.select(&device);
    // A grip is two short parallel strokes, one pixel to each side of the divider's line. This one
    // suits a horizontal divider, the next a vertical one.
    const auto across = [&](int centre, int at) {
        for (int line : {at - 1, at + 1}) {
            device.moveTo(centre - kGripLength / 2, line);
            device.lineTo(centre + kGripLength / 2, line);
        }
    };
    const auto down = [&](int centre, int at) {
        for (int line : {at - 1, at + 1}) {
            device.moveTo(line, centre - kGripLength / 2);
            device.lineTo(line, centre + kGripLength / 2);
        }
    };
    // A split of 0 puts the line at 2; the extra pixel moves the strokes from 1 and 3 to 2 and 4,
    // away from the edge.
    if (layout_ == kLayoutStacked) across(w / 2, y + (verticalSplit_ == 0.0 ? 1 : 0));
    if (layout_ == kLayoutSideBySide) down(h / 2, x + (horizontalSplit_ == 0.0 ? 1 : 0));
    // Each half of a divider gets its own grip, judged by its own length. With w = 100 and x = 30,
    // the left half has none and the right half, 70 long, has one centred on 65.
    if (layout_ == kLayoutFour) {
        if (x >= kGripRoom) across(x / 2, y);
        if (w - x >= kGripRoom) across(x + (w - x) / 2, y);
        if (y >= kGripRoom) down(y / 2, x);
        if (h - y >= kGripRoom) down(y + (h - y) / 2, x);
    }
    // The pen is taken out of the device before both go out of scope.
    pen.deselect();
    return true;
}

bool VellMultiSceneView::onMouseDown(ovEvent& event) {
    ovControl::onMouseDown(event);
    const MultiViewGeometry g = geometry();
    const double xLine = g.width * horizontalSplit_, yLine = g.height * verticalSplit_;
    const ovPoint at = event.position;
    const bool nearX = std::fabs(at.x() - xLine) <= kGrabDistance;
    const bool nearY = std::fabs(at.y() - yLine) <= kGrabDistance;
    // Remembers how far from the line the press landed, so the divider does not jump to the mouse:
    // with the line at 200 and a press at 202, moving to 252 puts it at 250.
    dragOffsetX_ = static_cast<int>(at.x() - xLine);
    dragOffsetY_ = static_cast<int>(at.y() - yLine);
    // Both dividers move together only where they cross, which happens in layout 4 alone. This
    // test has to come first, or the crossing would be taken as a vertical drag.
    if (layout_ == kLayoutFour && nearX && nearY)
        dragMode_ = kDragBoth;
    else if (nearY)
        dragMode_ = kDragVertical;
    else if (nearX)
        dragMode_ = kDragHorizontal;
    // Runs the move handling at once, which sets the cursor and applies the drag. A press alone
    // can therefore move a divider: one at 0.505 snaps to 0.5.
    onMouseMove(event);
    return true;
}

bool VellMultiSceneView::onMouseMove(ovEvent& event) {
    ovControl::onMouseMove(event);
    // The cursor is chosen from the distance to the lines before the drag test, so it also changes
    // while hovering without a button held.
    const MultiViewGeometry g = geometry();
    const ovPoint at = event.position;
    const bool nearX = std::fabs(at.x() - g.width * horizontalSplit_) <= kGrabDistance;
    const bool nearY = std::fabs(at.y() - g.height * verticalSplit_) <= kGrabDistance;
    if (nearX && nearY && layout_ == kLayoutFour)
        setCursorResource(kBothCursor);
    else if (nearX)
        setCursorResource(kLeftRightCursor);
    else if (nearY)
        setCursorResource(kUpDownCursor);
    else
        setCursorResource(-1);
    // An empty area has no fractions to give: the dividers stay where they are.
    if (dragMode_ == kNoDrag || g.width <= 0 || g.height <= 0) return true;
    // The offset comes off before snapping, so it is the line, not the mouse, that snaps. In a
    // width of 400, a line at 203 (0.5075) goes to 200, while 205 (0.5125) stays. A mouse beyond
    // the control gives a fraction outside 0..1, which the setters clamp.
    const double fx = snapped(double(at.x() - dragOffsetX_) / g.width);
    const double fy = snapped(double(at.y() - dragOffsetY_) / g.height);
    if (dragMode_ == kDragHorizontal || dragMode_ == kDragBoth) setHorizontalSplit(fx);
    if (dragMode_ == kDragVertical || dragMode_ == kDragBoth) setVerticalSplit(fy);
    relayout();
    return true;
}

bool VellMultiSceneView::onMouseUp(ovEvent& event) {
    // The suppression must enclose just the base handler; left on, it would outlast this release.
    suppressReleaseNotification(true);
    ovControl::onMouseUp(event);
    suppressReleaseNotification(false);
    dragMode_ = kNoDrag;
    return true;
}

// Puts both dividers back in the middle, then finishes as a release does, so a drag begun by the
// press is not left running.
bool VellMultiSceneView::onDoubleClick(ovEvent& event) {
    horizontalSplit_ = verticalSplit_ = 0.5;
    relayout();
    return onMouseUp(event);
}

void VellMultiSceneView::refreshFromRenderer() {
    for (int i = 0; i < views_.count(); ++i) {
        VellSceneView* view = views_[i];
        VellSceneRenderer* renderer = view->context().renderer;
        // A view without a renderer has nothing to copy from and is left as it is, without a
        // repaint.
        if (renderer == nullptr) continue;
        const ViewDisplayState& from = renderer->outputSettings();
        ViewDisplayState& to = view->displayState();
        // The switches are copied one by one rather than assigning the whole state, which would
        // also overwrite what belongs to the view itself, such as its camera name and size.
        to.showFloor = from.showFloor;
        to.showCheckerboard = from.showCheckerboard;
        to.gridActionSafe = from.gridActionSafe;
        to.gridTitleSafe = from.gridTitleSafe;
        to.gridLowerThird = from.gridLowerThird;
        to.gridUpperThird = from.gridUpperThird;
        to.grid12Field = from.grid12Field;
        to.grid4x3Inside16x9 = from.grid4x3Inside16x9;
        // The scene's "UseBackgroundMedia" says whether the views draw the background picture they hold.
        if (VellSceneManager* scenes = view->context().scenes)
            to.backgroundPictureReady = scenes->renderSettings().backgroundMediaOn;
        view->invalidate();
    }
}
