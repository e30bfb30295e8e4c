// TrackAreaHeader: the column headings and the divider line of the track area.
#include "panels/TrackAreaHeader.h"

#include "toolkit/ovColor.h"
#include "toolkit/ovFill.h"
#include "toolkit/ovPictureButton.h"

namespace {

ovRect box(int x, int y, int w, int h) {
    return ovRect(x, y, x + w, y + h);
}

constexpr int kHeadingsLeft = 5;
constexpr int kHeadingsTop = 3;

} // namespace

TrackAreaHeader::TrackAreaHeader(ovWindow* area, int width) {
    for (int i = 0; i < kHeadingCount; ++i) {
        headings_[i] = new ovPictureButton(
            box(kHeadingsLeft + kHeadingSize * i, kHeadingsTop, kHeadingSize, kHeadingSize), area, 0, 0);
        headings_[i]->setNormalPicture(kHeadingPictures[i]);
        // A heading names its column and does nothing: disabled, it keeps its one picture under the pointer.
        headings_[i]->disable();
    }
    divider_ = new ovFill(box(kDividerLeft, kDividerTop, width, 1), area, ovColor(0, 0, 0), false);
}

TrackAreaHeader::~TrackAreaHeader() {
    for (ovPictureButton* heading : headings_) delete heading;
    delete divider_;
}

void TrackAreaHeader::layout(int width) {
    divider_->setBounds(box(kDividerLeft, kDividerTop, width - kDividerLeft, 1));
}
