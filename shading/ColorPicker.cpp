// The system colour dialog as the model sees it.
#include "shading/ColorPicker.h"

namespace {

ColorPicker installed = nullptr;

} // namespace

void setColorPicker(ColorPicker picker) {
    installed = picker;
}

bool pickColor(void* ownerWindow, uint8_t rgb[3]) {
    return installed != nullptr && installed(ownerWindow, rgb);
}
