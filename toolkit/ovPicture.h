#pragma once

#include "platform/win/WinTypes.h"

class ovDevice;

// The toolkit's device-independent picture. So far the form the window base needs: a bitmap
// resource of the program, drawn read-only from its compiled bits.
class ovPicture {
public:
    // The bitmap resource of that id, loaded at once (not copied); a missing resource draws nothing.
    explicit ovPicture(int resourceId);
    virtual ~ovPicture() = default;
    ovPicture(const ovPicture&) = delete;
    ovPicture& operator=(const ovPicture&) = delete;

    int resourceId() const { return resourceId_; }
    int width() const;
    int height() const;
    // Draws copies side by side from x while their left is below x + span (span 0: one copy); a
    // copy that would reach beyond x + span moves left to end there.
    virtual bool draw(ovDevice& device, int x, int y, int span, int unusedA, int unusedB);

private:
    const BITMAPINFOHEADER* resource_ = nullptr;
    int resourceId_ = 0;
};
