// ovDrawingItem: a drawing object selected into a device for the time the item is selected.
#include "toolkit/ovDrawingItem.h"

#include "platform/win/WinGdi.h"
#include "toolkit/ovDevice.h"

ovDrawingItem::~ovDrawingItem() {
    deselect();
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
}

void ovDrawingItem::select(ovDevice* device) {
    if (!handle_ || !device) return;
    device_ = device;
    previous_ = SelectObject(device->dc(), handle_);
}

void ovDrawingItem::deselect() {
    if (device_ && previous_) SelectObject(device_->dc(), previous_);
    device_ = nullptr;
    previous_ = nullptr;
}

void ovDrawingItem::resetItem() {
    handle_ = nullptr;
    previous_ = nullptr;
    device_ = nullptr;
}
