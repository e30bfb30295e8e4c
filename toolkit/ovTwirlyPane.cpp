// ovTwirlyPane: a collapsible section of a panel, titled or framed.
#include "toolkit/ovTwirlyPane.h"

#include "toolkit/ovCaption.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPictureButton.h"
#include "toolkit/ovToolkitResources.h"
#include "toolkit/ovTwirlyPaneContents.h"

namespace {

// Switches a pane between two stored rectangles, closedRect_ and openRect_, with the twirl
// button's on state as the record of which one applies. A click reaches onCommand, which toggles
// the twirl and calls relayout or relayoutClosed; both end in layOut, which sizes the window,
// refreshes it and, when asked, tells the parent. The twirl must have its new state before layOut
// runs, because painting and the parent's handler may ask isOpen. The height setters only change
// the stored rectangles, while moveToY and setBounds move the window at once.
constexpr int kTwirlTag = 5;
constexpr int kFramedClosedPicture = 20636;
constexpr int kFramedOpenPicture = 20637;
constexpr int kTitledClosedPicture = 1073;
constexpr int kTitledOpenPicture = 1075;
// The titled head: the title starts right of the twirl and reaches 5 pixels past the pane.
constexpr int kTitleX = 15;
constexpr int kTitleHeight = 14;
constexpr int kTitledInset = 5;

// Keeps left, top and right, so a pane grows and shrinks downwards from a fixed top: (0, 40, 200,
// 140) with height 15 becomes (0, 40, 200, 55).
ovRect withHeight(ovRect rect, int height) {
    return ovRect(rect.left(), rect.top(), rect.right(), rect.top() + height);
}

COLORREF grey(int level) {
    return ovColorRef(ovColor(level, level, level));
}

} // namespace

ovColor ovTwirlyPane::paneGrey() {
    return ovColor(kPaneGrey, kPaneGrey, kPaneGrey);
}

ovTwirlyPane::ovTwirlyPane(const ovRect& rect, ovWindow* parent, int id, const char* title, bool open, bool framed,
                           int closedHeight)
    : ovControl(rect, parent, title, id), framed_(framed), forwardCommands_(!framed) {
    ovRegisterToolkitResources();
    create();
    hide();
    closedHeight_ = framed ? closedHeight : kHeadHeight;
    // Made before the twirl, because in a framed pane the contents window is the twirl's parent.
    contents_ = new ovTwirlyPaneContents(contentsRect(rect.width(), rect.height()), this);
    closedRect_ = withHeight(rect, closedHeight_);
    openRect_ = rect;
    const ovRect twirlRect =
        framed ? ovRect(1, 3, 1 + kTwirlSize, 3 + kTwirlSize) : ovRect(0, 0, kTwirlSize, kTwirlSize);
    twirl_ = new ovPictureButton(twirlRect, framed ? static_cast<ovWindow*>(contents_) : this, kTwirlCommand, 0);
    twirl_->setTag(kTwirlTag);
    twirl_->setNormalPicture(framed ? kFramedClosedPicture : kTitledClosedPicture);
    twirl_->setOnPicture(framed ? kFramedOpenPicture : kTitledOpenPicture);
    if (!framed)
        caption_ = new ovCaption(ovRect(kTitleX, 0, kTitleX + rect.width() - 10, kTitleHeight), this, title, 0,
                                 ovCaption::kLeftTop, nullptr, true);
    if (open) {
        // No notification while constructing: the owner has yet to place and show the pane.
        relayout(false);
    } else {
        twirl_->setOff();
        relayoutClosed(false);
    }
}

ovTwirlyPane::~ovTwirlyPane() {
    delete twirl_;
    delete caption_;
    // The built controls live in the contents window, so they are deleted before it; the count is
    // zeroed in between so that the list holds no deleted pointers while contents_ goes.
    for (int i = 0; i < controls_.count(); ++i) delete controls_[i];
    controls_.setCount(0);
    delete contents_;
    controls_.clear();
}

ovRect ovTwirlyPane::contentsRect(int width, int height) const {
    if (framed_) return ovRect(1, 1, width - 1, height - 1);
    // A 200 by 100 titled pane gives (5, 15, 195, 99), which starts just below a closed head of 15
    // pixels.
    return ovRect(kTitledInset, kHeadHeight, width - kTitledInset, height - 1);
}

void ovTwirlyPane::layOut(const ovRect& rect, bool notify) {
    if (framed_) {
        ovRect inner(1, 1, rect.width() - 1, rect.height() - 1);
        // Framed contents follow the pane's height. Titled contents keep their size, since they
        // start at the bottom edge of the closed pane and so fall outside it.
        contents_->setBounds(inner);
    }
    // The base version is called on purpose: this class's setBounds would overwrite the stored
    // rectangles with the one being applied.
    ovWindow::setBounds(rect);
    refresh();
    // Told directly, so that a disabled pane still has the panes below it moved.
    if (notify && parent() != nullptr) parent()->sendCommand(id(), kActionDone, kNotifyKind);
}

void ovTwirlyPane::relayout(bool notify) {
    twirl_->setOn();
    layOut(openRect_, notify);
}

// Does not touch the twirl, so callers turn it off first; otherwise isOpen would still answer true
// for a closed window.
void ovTwirlyPane::relayoutClosed(bool notify) {
    layOut(closedRect_, notify);
}

bool ovTwirlyPane::isOpen() const {
    return twirl_->isOn();
}

void ovTwirlyPane::hideTwirl(bool close) {
    if (close) {
        twirl_->setOff();
        relayoutClosed(true);
    }
    twirl_->hide();
}

void ovTwirlyPane::showTwirl(bool open) {
    twirl_->show();
    if (open) relayout(true);
}

void ovTwirlyPane::moveToY(int y) {
    const int dy = y - closedRect_.top();
    closedRect_.offset(0, dy);
    openRect_.offset(0, dy);
    // Only the position changes here, so the stored rectangles stay as offset above. With a closed
    // top of 40 and y 100, both move down by 60.
    ovWindow::setBounds(isOpen() ? openRect_ : closedRect_);
}

void ovTwirlyPane::setClosedHeight(int height) {
    closedHeight_ = height;
    closedRect_ = withHeight(closedRect_, height);
}

void ovTwirlyPane::setOpenHeight(int height) {
    openHeight_ = height;
    openRect_ = withHeight(openRect_, height);
}

void ovTwirlyPane::setBounds(const ovRect& rect) {
    ovWindow::setBounds(rect);
    contents_->setBounds(contentsRect(rect.width(), rect.height()));
    closedRect_ = withHeight(rect, closedHeight_);
    // An openHeight_ of -1 means none was set, and the given rectangle is taken whole. With 120
    // set, a rectangle 300 high is stored as 120 high.
    if (isOpen()) openRect_ = openHeight_ >= 0 ? withHeight(rect, openHeight_) : rect;
}

ovControl* ovTwirlyPane::findControl(int id) const {
    for (int i = 0; i < controls_.count(); ++i) {
        ovControl* control = controls_[i];
        if (control->id() == id || (control->id() == 0 && control->windowId() == id)) return control;
    }
    return nullptr;
}

void ovTwirlyPane::setTitleToolTip(const char* text) {
    // Only a titled pane has a caption; for a framed one this and the two setters below do
    // nothing.
    if (caption_ != nullptr) caption_->setToolTip(text);
}

void ovTwirlyPane::setTitle(const char* text) {
    if (caption_ != nullptr) caption_->setText(text);
}

void ovTwirlyPane::setToolTipDetail(const char* text) {
    if (caption_ != nullptr) caption_->setHelpText(text);
}

bool ovTwirlyPane::onCommand(ovEvent& event) {
    if (ovTabbedWindow::onCommand(event)) return true;
    if (event.commandId != kTwirlCommand) {
        // A titled pane passes its controls' commands on to the parent, but still returns false
        // whatever the parent answered.
        if (forwardCommands_ && parent() != nullptr) parent()->onCommand(event);
        return false;
    }
    // The twirl announces its click before it makes it; only the click itself turns the pane.
    if (event.value == kChangeStarts) return true;
    twirl_->toggleOn();
    if (isOpen())
        relayout(true);
    else
        relayoutClosed(true);
    return true;
}

bool ovTwirlyPane::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    const int w = client.width(), h = client.height();
    paintBackground(device);
    if (framed_) {
        ovStrokeLines(device, grey(kFrameDark), 1, {{w, 0}, {0, 0}, {0, h}});
        ovStrokeLines(device, grey(kFrameLight), 1, {{0, h - 1}, {w - 1, h - 1}, {w - 1, 1}});
    } else if (isOpen()) {
        // The box runs one pixel outside the contents window, whose left and top are 5 and 15.
        // Dark top and left with light bottom and right make it look sunken.
        ovStrokeLines(device, grey(kFrameDark), 1, {{w - 5, 14}, {4, 14}, {4, h - 1}});
        ovStrokeLines(device, grey(kFrameLight), 1, {{4, h - 1}, {w - 5, h - 1}, {w - 5, 15}});
    }
    return false;
}
