#pragma once

#include "toolkit/ovPictureButton.h"

class ovPictureChooser;

// A horizontal slider between a minimum and a maximum with a small triangular thumb along its top edge. Its track
// is either the picture-button look, tiled, or a picture chooser (an image with its opacity). A press beside the
// thumb moves it to the pointer at once; a press on the thumb moves it only once the pointer moves. Drag steps
// reach the owner as 0 as the live-update setting and Shift say, or once at the release.
class ovPictureSlider : public ovPictureButton {
public:
    static constexpr int kTrackInset = 5;
    static constexpr int kThumbHalfWidth = 6;
    static constexpr int kThumbTop = 5;

    ovPictureSlider(const ovRect& rect, ovWindow* parent, int command, double minimum, double maximum, double value,
                    bool withChooser);
    ~ovPictureSlider() override;

    virtual double range() const { return maximum_ - minimum_; }
    virtual double value() const { return value_; }
    // Stored as given, unclamped; redraws; no notification.
    virtual void setValue(double value);
    // A default or value beyond the new limit moves to it.
    virtual void setMinimum(double minimum);
    virtual void setMaximum(double maximum);
    virtual double minimum() const { return minimum_; }
    virtual double maximum() const { return maximum_; }
    virtual ovPictureChooser* chooser() const { return chooser_; }
    virtual void drawThumb(ovDevice& device);
    virtual int thumbLeft() const { return thumbX() - kThumbHalfWidth; }
    virtual int thumbRight() const { return thumbX() + kThumbHalfWidth; }
    // The thumb's centre for the current value, held on the track.
    virtual int thumbX() const;
    virtual int thumbTop() const { return kThumbTop; }
    virtual int trackRight() const;
    virtual int trackLeft() const { return kTrackInset; }
    virtual int trackTop() const { return 0; }
    virtual int trackWidth() const;
    virtual double valueFromThumb(int thumbX) const;

    double defaultValue() const { return default_; }
    bool isDragging() const { return dragging_; }
    // The tip of the slider and of its chooser.
    void setSliderToolTip(const char* text);

    const char* className() const override { return "ovPictureSlider"; }
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onDoubleClick(ovEvent& event) override { return onMouseDown(event); }
    bool onCommand(ovEvent& event) override;

private:
    void redrawChooser();

    ovPictureChooser* chooser_ = nullptr;
    double minimum_ = 0.0;
    double maximum_ = 1.0;
    double default_ = 0.0;
    double value_ = 0.0;
    bool dragging_ = false;
    int pressX_ = 0;
    bool dragStarted_ = false;
    int grabOffset_ = 0;
};
