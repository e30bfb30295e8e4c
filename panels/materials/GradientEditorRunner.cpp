// The runner of the gradient editor window.
#include "panels/materials/GradientEditorRunner.h"

#include <memory>

#include "panels/materials/GradientUndoHistory.h"
#include "panels/materials/VellGradient.h"
#include "panels/materials/VellGradientEditor.h"
#include "platform/win/WinUser.h"
#include "shading/GradientEditorHook.h"

namespace {

std::function<void()>& installedHelp() {
    static std::function<void()> help;
    return help;
}

// What every opening shares: one history for every Gradient shader, as a user expects of one editor.
GradientEditorMemory& memoryFor(GradientEditorRequest& request) {
    static GradientEditorMemory memory;
    if (request.rememberedState == nullptr) request.rememberedState = &memory;
    return *static_cast<GradientEditorMemory*>(request.rememberedState);
}

} // namespace

void setGradientEditorHelp(std::function<void()> showHelp) {
    installedHelp() = std::move(showHelp);
}

bool runVellGradientEditor(GradientEditorRequest& request) {
    if (request.workingCopy == nullptr) return false;
    GradientEditorMemory& memory = memoryFor(request);
    ovRect rect(0, 0, request.width, request.height);
    VellGradientEditor::Opening opening;
    opening.libraryFolder = request.libraryFolder;
    // The shader's edit operation passes 1 for a shader just made, which takes the library's first preset.
    opening.preselectFirstPreset = request.option == 1;
    opening.firstVisibleRow = memory.binRow;
    opening.preview = &memory.preview;
    opening.showHelp = installedHelp();
    VellGradientEditor editor(rect, request.title, request.x, request.y, *request.workingCopy, opening);
    // The history is edited in place: an editor that ends early leaves it whole, with nothing to copy back.
    editor.setUndoHistory(&memory.history);
    editor.strip().setCurrentStops(memory.colorStopSet, memory.colorStop, memory.opacityStopSet, memory.opacityStop);
    const bool accepted = editor.run();
    memory.binRow = editor.firstVisibleRow();
    editor.strip().currentStops(memory.colorStopSet, memory.colorStop, memory.opacityStopSet, memory.opacityStop);
    POINT closedAt{0, 0};
    ClientToScreen(editor.nativeHandle(), &closedAt);
    request.x = closedAt.x;
    request.y = closedAt.y;
    if (accepted) *request.workingCopy = editor.editedUnit();
    return accepted;
}
