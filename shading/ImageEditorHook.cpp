// The image shader's picture chooser as the model sees it.
#include "shading/ImageEditorHook.h"

namespace {

ImageEditorServices installed;

} // namespace

void setImageEditorServices(const ImageEditorServices& services) {
    installed = services;
}

const ImageEditorServices& imageEditorServices() {
    return installed;
}
