// The gradient shader's editor: the gradient editor window on a working copy of the shader's gradient.
#include "shading/GradientEditorHook.h"
#include "shading/ShaderGradient.h"

namespace {

// Where the last gradient editor was closed and what it kept, for the run of the program.
int lastLeft = 300;
int lastTop = 100;
void* lastState = nullptr;

} // namespace

bool ShaderGradient::openEditor(void* parentWindow, int, int option) {
    GradientUnit workingCopy(gradientUnit);
    GradientEditorRequest request;
    request.x = lastLeft;
    request.y = lastTop;
    request.workingCopy = &workingCopy;
    request.option = option;
    request.parentWindow = parentWindow;
    request.rememberedState = lastState;
    const bool accepted = runGradientEditor(request);
    lastLeft = request.x;
    lastTop = request.y;
    lastState = request.rememberedState;
    if (accepted) gradientUnit = workingCopy;
    return accepted;
}
