#pragma once

class ovFill;
class ovPictureButton;
class ovWindow;

// The track area's heading strip above the track names: the column headings over the names' visibility, solo
// and lock switches, and the one-pixel black line under the ruler. The headings only show; they take no clicks.
class TrackAreaHeader {
public:
    static constexpr int kHeadingCount = 3;
    static constexpr int kHeadingPictures[kHeadingCount] = {1195, 1196, 1197};
    static constexpr int kHeadingSize = 20;
    static constexpr int kDividerLeft = 76;
    static constexpr int kDividerTop = 28;

    // Made inside the track area of the given width.
    TrackAreaHeader(ovWindow* area, int width);
    ~TrackAreaHeader();
    TrackAreaHeader(const TrackAreaHeader&) = delete;
    TrackAreaHeader& operator=(const TrackAreaHeader&) = delete;

    // The divider spans the area from its left end to the right edge.
    void layout(int width);
    ovPictureButton* heading(int i) const { return headings_[i]; }
    ovFill* divider() const { return divider_; }

private:
    ovPictureButton* headings_[kHeadingCount] = {};
    ovFill* divider_ = nullptr;
};
