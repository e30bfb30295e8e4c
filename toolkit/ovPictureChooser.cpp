// ovPictureChooser: the thumbnail of a chosen image or movie.
#include "toolkit/ovPictureChooser.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovChooseImageFile.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovControlDrawing.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFile.h"
#include "toolkit/ovToolkitResources.h"

namespace {

constexpr const char* kUnreadableMessage = "\rUnable to open this image.\r\rPlease select another image.";

bool isHostSource(const char* path) {
    return path != nullptr && path[0] == '|';
}

COLORREF grey16(int level) {
    return ovColorRef(ovColor(level, level, level));
}

} // namespace

// The window must exist before isNarrow can measure it, and the resources are registered before a
// picture is loaded from them. The placeholder is chosen once, so later resizing does not change
// it. Its copy in shown_ loads the same resource again and duplicates no pixels.
ovPictureChooser::ovPictureChooser(const ovRect& rect, ovWindow* parent, int command, const char* label)
    : ovDragCtl(rect, parent, "", command, kDragKind), label_(label != nullptr ? label : "") {
    ovRegisterToolkitResources();
    create();
    placeholder_ = std::make_unique<ovPicture>(isNarrow() ? kNarrowPlaceholder : kPlaceholder);
    shown_ = std::make_unique<ovPicture>(placeholder_.get(), 0, 0);
}

// Defined here because the header only forward-declares ovPicture, and unique_ptr needs the
// complete type to delete it.
ovPictureChooser::~ovPictureChooser() = default;

bool ovPictureChooser::isNarrow() const {
    ovRect client;
    getClientRect(client);
    // The limit is inclusive: a client width of 34 is narrow, 35 is not.
    return client.width() <= kNarrowWidth;
}

void ovPictureChooser::setHighlight(bool flag) {
    // Switching the highlight off always works; switching it on needs a shown picture.
    if (!flag || shown_ != nullptr) highlight_ = flag;
    redraw();
}

void ovPictureChooser::clearPath() {
    hasPath_ = false;
    path_.clear();
}

void ovPictureChooser::setImage(const char* path, const ovPicture* picture) {
    // This empties path_, so the path argument must not point into this chooser's own string.
    clearPath();
    if (path != nullptr && *path != '\0') {
        path_ = path;
        hasPath_ = true;
    }
    if (picture != nullptr) {
        // A given picture wins over the file and is copied at full size, so the caller keeps its
        // own. The copy is built before the old picture is deleted, which makes passing the one
        // already shown work.
        shown_ = std::make_unique<ovPicture>(picture, 0, 0);
    } else if (hasPath_ && !isHostSource(path)) {
        ovRect client;
        getClientRect(client);
        shown_ = ovPictureFromFile(path, client.width(), client.height());
    } else if (hasPath_) {
        shown_ = std::make_unique<ovPicture>(isNarrow() ? kNarrowHostLayer : kHostLayer);
    } else {
        shown_ = std::make_unique<ovPicture>(placeholder_.get(), 0, 0);
    }
    redraw();
}

void ovPictureChooser::tellParent() {
    if (parent() != nullptr) parent()->sendCommand(kChangedCommand, id(), kNotifyKind);
}

void ovPictureChooser::choose() {
    std::string chosen;
    // Ownership is handed over as a raw pointer because chooseImageFile may change it; reset takes
    // back whatever it holds afterwards. Meanwhile shown_ is null, a state in which onPaint uses
    // the placeholder.
    ovPicture* picture = shown_.release();
    chooseImageFile(chosen, label_.c_str(), path(), &picture);
    shown_.reset(picture);
    if (!chosen.empty() && !ovIsOpenableImageFile(chosen.c_str())) {
        ovMessageBox(kUnreadableMessage, this);
        chosen.clear();
    }
    // Runs after the chooser call, which was given path() and so a pointer into path_. An empty or
    // unopenable choice leaves the chooser without a path.
    clearPath();
    if (!chosen.empty()) {
        path_ = chosen;
        hasPath_ = true;
    }
}

bool ovPictureChooser::onMouseUp(ovEvent& event) {
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const bool inside = client.containsPoint(event.position);
    Watch watch(this);
    suppressReleaseNotification(true);
    ovDragCtl::onMouseUp(event);
    // Handling the release may delete the chooser, and then no member may be touched.
    if (watch.gone()) return false;
    suppressReleaseNotification(false);
    if (isDisabled() || readOnly_ || !inside) return false;
    // Shift+click only forgets the path: the owner refreshes the thumbnail when it takes the change.
    if (!event.shift) choose();
    if (event.shift) clearPath();
    redraw();
    // Comes last, so no member is used after the parent has reacted. The parent is told even if
    // the same file was chosen again.
    tellParent();
    return false;
}

bool ovPictureChooser::dragEnter(ovDragCtl*, ovEvent&) {
    redraw();
    // Accepts whatever is dragged in; drop does the filtering.
    return true;
}

void ovPictureChooser::dragOver(ovDragCtl*, ovEvent&, bool&) {
    redraw();
}

void ovPictureChooser::drop(ovDragCtl* source, ovEvent&) {
    auto* chooser = dynamic_cast<ovPictureChooser*>(source);
    // Ignores other kinds of controls, a drop on itself and a chooser without a path. The parent
    // is not told in these cases.
    if (chooser == nullptr || chooser == this || source->dragKind() != kDragKind || chooser->path() == nullptr) {
        redraw();
        return;
    }
    const std::string path = chooser->path();
    // Passing the source's picture along avoids reading the file again.
    setImage(path.c_str(), chooser->picture());
    chooser->redraw();
    redraw();
    tellParent();
}

bool ovPictureChooser::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    ovRect client;
    getClientRect(client);
    client.moveToOrigin();
    const ovRect inner(client.left() + 1, client.top() + 1, client.right() - 1, client.bottom() - 1);
    if (isDisabled()) {
        ovFillRect(device, inner, grey16(0xEEEE));
    } else {
        ovPicture* picture = shown_ != nullptr ? shown_.get() : placeholder_.get();
        // A picture whose resource was not found has width 0 and ends in the grey fill below.
        if (picture != nullptr && picture->width() > 0) {
            picture->draw(device, 0, 0, 0, 0, 0);
            if (highlight_) {
                const COLORREF red = ovColorRef(ovColor(0xFC00, 0, 0));
                ovFrameRect(device, inner, red);
                // The second frame lies one pixel further in, so the highlight is two pixels
                // thick.
                ovFrameRect(device, ovRect(inner.left() + 1, inner.top() + 1, inner.right() - 1, inner.bottom() - 1),
                            red);
            }
        } else {
            ovFillRect(device, inner, grey16(0x6D00));
        }
    }
    // Drawn last because the picture starts at 0, 0 and would otherwise cover the border.
    ovFrameRect(device, client, RGB(0, 0, 0));
    return false;
}
