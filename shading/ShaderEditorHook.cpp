// The shader parameter editor as the model sees it.
#include "shading/ShaderEditorHook.h"

namespace {

ShaderEditorRunner installed = nullptr;

} // namespace

void setShaderEditorRunner(ShaderEditorRunner runner) {
    installed = runner;
}

bool runShaderEditor(ShaderEditorRequest& request) {
    return installed != nullptr && installed(request);
}
