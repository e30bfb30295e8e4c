// The dialogs behind the shaders' editors.
#include "panels/VellShaderEditors.h"

#include "panels/VellShaderDialog.h"
#include "shading/ImageEditorHook.h"
#include "toolkit/ovChooseImageFile.h"

bool chooseShaderImageFile(void*, const char* label, const char* currentPath, std::string& chosen) {
    const std::string current = currentPath != nullptr ? currentPath : "";
    chooseImageFile(chosen, label, current.c_str(), nullptr);
    // The dialog leaves the current path when cancelled: only another path is a choice.
    return !chosen.empty() && chosen != current;
}

void installShaderEditors(bool (*isOpenable)(const char* path), void (*imageChosen)(ShaderImage& shader)) {
    setShaderEditorRunner(runVellShaderDialog);
    setImageEditorServices({chooseShaderImageFile, isOpenable, imageChosen});
}
