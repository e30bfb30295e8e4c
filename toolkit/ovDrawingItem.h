#pragma once

#include "platform/win/WinTypes.h"

class ovDevice;

// A drawing object selected into a device for the time the item is selected; the destructor
// selects back what it replaced and deletes the object once.
class ovDrawingItem {
public:
    ovDrawingItem() = default;
    virtual ~ovDrawingItem();
    ovDrawingItem(const ovDrawingItem&) = delete;
    ovDrawingItem& operator=(const ovDrawingItem&) = delete;

    virtual void select(ovDevice* device);
    virtual void deselect();
    virtual void resetItem();

    HGDIOBJ handle() const { return handle_; }

protected:
    HGDIOBJ handle_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    ovDevice* device_ = nullptr;
};
