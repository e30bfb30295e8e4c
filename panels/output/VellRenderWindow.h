#pragma once

#include <memory>
#include <string>

#include "foundation/RGBAColor.h"
#include "toolkit/ovWindow.h"

class ImageBuffer;
class ovFileSpec;
class ovScrollbar;

// What a render window asks of the application that lists it: to be let go when the user closes it (the
// application unlists it and frees it later, never while its own close is running) and to be retitled with
// its Window-menu entry after a save.
class RenderWindowList {
public:
    virtual ~RenderWindowList() = default;
    virtual void renderWindowClosed(ovWindow* window) = 0;
    virtual void retitleRenderWindow(ovWindow* window, const char* title) = 0;
    // The user brought the window forward (activated or clicked it).
    virtual void renderWindowActivated(ovWindow*) {}
};

// A document window of the set-up window showing one rendered picture at one screen pixel per picture pixel,
// scrolled by two bars drawn over its right and bottom edges, and able to save the picture. The picture is
// composited over the background colour for the display once per new picture; saving writes the picture
// itself, with its alpha for Targa, PNG and TIFF and over the output background for the other kinds.
class VellRenderWindow : public ovWindow {
public:
    // The thickness of the scroll bars.
    static int scrollThickness();

    // Created at once, hidden and centred on the screen; owns the picture (null: no picture yet).
    VellRenderWindow(const ovRect& bounds, const char* title, std::unique_ptr<ImageBuffer> picture,
                     const RGBAColor& background, const RGBAColor& outputBackground, RenderWindowList* list);
    ~VellRenderWindow() override;

    const char* className() const override { return "VellRenderWindow"; }

    // The window owns the new picture; the display copy is rebuilt when asked. Null leaves no picture.
    void setImage(std::unique_ptr<ImageBuffer> picture, bool rebuildDisplayCopy = true);
    const ImageBuffer* picture() const { return picture_.get(); }
    const ImageBuffer* displayCopy() const { return display_.get(); }
    // How many display copies were made: one per new picture.
    int displayCopiesBuilt() const { return displayCopiesBuilt_; }
    // Makes the window as large as the picture plus 50, kept inside the main window's document area (the screen
    // when there is none); the size operation then trims it to the picture.
    void fitToImage();
    // 0 when saved to the path (whose extension becomes the kind's and is written back), -1 when the kind
    // cannot be written or the file could not be.
    int saveImageAs(ovFileSpec& destination, int kind);
    // The Save dialog over the kinds, then saveImageAs: -1 without a picture, 0 when cancelled.
    int savePictureDialog(int kindCount, const int* kinds);
    // The user closed the window natively (the object outlives its window).
    bool closedByUser() const { return closed_; }

    ovScrollbar* horizontalBar() const { return horizontal_; }
    ovScrollbar* verticalBar() const { return vertical_; }

    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onDestroy(ovEvent& event) override;
    bool onOtherMessage(ovEvent& event) override;
    bool onSize(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onWheel(float dx, float dy) override;

private:
    void layOut();
    // The user closed the window (its close box, the desktop): the native window goes, the object waits for
    // the list to free it.
    void closedNatively();

    std::unique_ptr<ImageBuffer> picture_;
    std::unique_ptr<ImageBuffer> display_;
    RGBAColor background_;
    RGBAColor outputBackground_;
    RenderWindowList* list_ = nullptr;
    // Children of the window: deleted with it.
    ovScrollbar* horizontal_ = nullptr;
    ovScrollbar* vertical_ = nullptr;
    int displayCopiesBuilt_ = 0;
    bool closed_ = false;
};
