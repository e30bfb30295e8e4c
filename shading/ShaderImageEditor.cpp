// The image shader's editor: choosing its picture or movie file.
#include <string>

#include "shading/ImageEditorHook.h"
#include "shading/ShaderImage.h"
#include "toolkit/ovAlert.h"

namespace {

constexpr const char* kUnreadableMessage = "\rUnable to open this image.\r\rPlease select another image.";

} // namespace

bool ShaderImage::openEditor(void* parentWindow, int, int) {
    const ImageEditorServices& services = imageEditorServices();
    if (services.chooseFile == nullptr) return false;
    // The dialog shows the current file's name after the label.
    std::string chosen;
    if (!services.chooseFile(parentWindow, "Image Selected: ", imagePath_.text(), chosen)) return true;
    const bool openable = services.isOpenable != nullptr ? services.isOpenable(chosen.c_str()) : !chosen.empty();
    if (!openable) {
        ovMessageBox(kUnreadableMessage, nullptr);
        return false;
    }
    setSource(chosen.c_str());
    if (!imagePath_.isEmpty() && services.imageChosen != nullptr) services.imageChosen(*this);
    return true;
}
