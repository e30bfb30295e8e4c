// The runner of the gradient editor window.
#include "panels/materials/GradientEditorRunner.h"

#include <memory>

#include "panels/materials/GradientUndoHistory.h"
#include "panels/materials/VellGradient.h"
#include "panels/materials/VellGradientEditor.h"
#include "platform/win/WinUser.h"
#include "shading/GradientEditorHook.h"

namespace {

// What every opening shares: one history for every Gradient shader, as a user expects of one editor.
GradientEditorMemory& memoryFor(GradientEditorRequest& request) {
    static GradientEditorMemory memory;
    if (request.rememberedState == nullptr) request.rememberedState = &memory;
    return *static_cast<GradientEditorMemory*>(request.rememberedState);
}

} // namespace

bool runVellGradientEditor(GradientEditorRequest& request) {
    if (request.workingCopy == nullptr) return false;
    GradientEditorMemory& memory = memoryFor(request);
    ovRect rect(0, 0, request.width, request.height);
    VellGradientEditor editor(rect, request.title, request.x, request.y, *request.workingCopy);
    // The history is edited in place: an editor that ends early leaves it whole, with nothing to copy back.
    editor.setUndoHistory(&memory.history);
    editor.strip().setCurrentStops(memory.colorStopSet, memory.colorStop, memory.opacityStopSet, memory.opacityStop);
    const bool accepted = editor.run();
    editor.strip().currentStops(memory.colorStopSet, memory.colorStop, memory.opacityStopSet, memory.opacityStop);
    POINT closedAt{0, 0};
    ClientToScreen(editor.nativeHandle(), &closedAt);
    request.x = closedAt.x;
    request.y = closedAt.y;
    if (accepted) *request.workingCopy = editor.editedUnit();
    return accepted;
}
