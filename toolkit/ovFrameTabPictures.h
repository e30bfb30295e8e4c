#pragma once

#include "toolkit/ovFrame.h"

class ovPicture;

// The frames' twelve tab-row pictures (resources 22000 to 22011), loaded from the program's
// resources and handed to the frames for as long as the set lives; the application's frame
// manager keeps one.
class ovFrameTabPictures {
public:
    ovFrameTabPictures();
    ~ovFrameTabPictures();
    ovFrameTabPictures(const ovFrameTabPictures&) = delete;
    ovFrameTabPictures& operator=(const ovFrameTabPictures&) = delete;

    ovPicture* picture(int index) const;

private:
    ovPicture* pictures_[ovFrame::kTabPictureCount] = {};
};
