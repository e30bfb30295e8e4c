#pragma once

#include <memory>
#include <string>

#include "toolkit/ovDragCtl.h"
#include "toolkit/ovDropTarget.h"

class ovPicture;

// A thumbnail of a chosen image or movie file. A click opens "Select An Image", Shift+click clears the choice,
// and the thumbnail dragged onto another chooser gives it the same image. Every change reaches the parent as the
// command 9000 with the chooser's command id as its value. A read-only chooser ignores clicks but still takes
// dropped images.
//
// A path that begins with '|' names a source that is no file (a layer of the host application); it shows the
// host-layer picture.
class ovPictureChooser : public ovDragCtl, public ovDropTarget {
public:
    static constexpr int kDragKind = 7;
    static constexpr int kChangedCommand = 9000;
    static constexpr int kPlaceholder = 28100;
    static constexpr int kNarrowPlaceholder = 28103;
    static constexpr int kHostLayer = 358;
    static constexpr int kNarrowHostLayer = 360;
    // Choosers this wide or narrower use the narrow pictures.
    static constexpr int kNarrowWidth = 34;

    ovPictureChooser(const ovRect& rect, ovWindow* parent, int command, const char* label);
    ~ovPictureChooser() override;

    // Stored when clear or when a picture is shown; redraws.
    virtual void setHighlight(bool flag);
    virtual bool isHighlighted() const { return highlight_; }
    // The shown picture (a copy of the placeholder while nothing is chosen).
    virtual const ovPicture* picture() const { return shown_.get(); }
    // A path (none or empty for none) and the picture to show (none: made from the file at the client size).
    // Throws the integer -1 when the file cannot be made into a picture.
    virtual void setImage(const char* path, const ovPicture* picture);
    // Null when no image is chosen.
    virtual const char* path() const { return hasPath_ ? path_.c_str() : nullptr; }
    virtual bool isReadOnly() const { return readOnly_; }
    virtual void setReadOnly(bool flag) { readOnly_ = flag; }

    bool canDrag() override { return shown_ != nullptr && hasPath_; }
    const char* className() const override { return "ovPictureChooser"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool dragEnter(ovDragCtl* source, ovEvent& event) override;
    void dragOver(ovDragCtl* source, ovEvent& event, bool& showOutline) override;
    void drop(ovDragCtl* source, ovEvent& event) override;

private:
    bool isNarrow() const;
    void clearPath();
    void choose();
    void tellParent();

    bool hasPath_ = false;
    std::string path_;
    std::unique_ptr<ovPicture> shown_;
    std::unique_ptr<ovPicture> placeholder_;
    bool highlight_ = false;
    bool readOnly_ = false;
    std::string label_;
};
