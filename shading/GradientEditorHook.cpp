// The gradient editor window as the model sees it.
#include "shading/GradientEditorHook.h"

namespace {

GradientEditorRunner installed = nullptr;

} // namespace

void setGradientEditorRunner(GradientEditorRunner runner) {
    installed = runner;
}

bool runGradientEditor(GradientEditorRequest& request) {
    return installed != nullptr && installed(request);
}
