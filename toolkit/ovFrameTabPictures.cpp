// ovFrameTabPictures: the frames' twelve tab-row pictures (resources 22000 to 22011).
#include "toolkit/ovFrameTabPictures.h"

#include "toolkit/ovPicture.h"
#include "toolkit/ovToolkitResources.h"

ovFrameTabPictures::ovFrameTabPictures() {
    ovRegisterToolkitResources();
    for (int i = 0; i < ovFrame::kTabPictureCount; ++i)
        pictures_[i] = new ovPicture(ovFrame::kFirstTabPictureResource + i);
    ovFrame::setTabPictures(pictures_);
}

ovFrameTabPictures::~ovFrameTabPictures() {
    // Frames drawn after this would reach freed pictures: they go back to drawing nothing,
    // unless another set has taken over meanwhile.
    if (ovFrame::tabPicture(0) == pictures_[0]) ovFrame::setTabPictures(nullptr);
    for (ovPicture* picture : pictures_) delete picture;
}

ovPicture* ovFrameTabPictures::picture(int index) const {
    return index >= 0 && index < ovFrame::kTabPictureCount ? pictures_[index] : nullptr;
}
