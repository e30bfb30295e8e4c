/*
 * Keeps the state of one text dialog run: the caller sets it up, runModal() passes the dialog to
 * the process-wide hook, and the outcome is read back from the same object.
 */
#include "panels/VellTextDialog.h"

#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <utility>

namespace {

VellTextDialog::RunHook& runHook() {
    static VellTextDialog::RunHook hook;
    return hook;
}

} // namespace

// The window stands where its rectangle says; the left and top its callers pass place nothing in this form of it.
VellTextDialog::VellTextDialog(const ovRect& rect, const char* title, TextBlock* block, int, int, const double* origin,
                               bool newTrack, bool temporary, void* callerRecord)
    : rect_(rect), title_(title ? title : ""), block_(block), newTrack_(newTrack), temporary_(temporary),
      callerRecord_(callerRecord) {
    if (origin)
        for (int i = 0; i < 3; ++i) origin_[i] = origin[i];
}

// Members go in reverse order of declaration, so editorScrap_ is destroyed before scrapScene_, the
// scene it may live in.
VellTextDialog::~VellTextDialog() = default;

void VellTextDialog::setRunHook(RunHook hook) {
    runHook() = std::move(hook);
}

// producedBlock() returns this block even when the run is cancelled, so textApplied() is what
// tells whether text was taken.
void VellTextDialog::loadBlock(TextBlock* block) {
    block_ = block;
    producedBlock_ = block;
    textApplied_ = false;
}

int VellTextDialog::runModal() {
    if (runHook()) runHook()(*this);
    return 0;
}

void VellTextDialog::setEditorScrap(std::unique_ptr<TextBlock> scrap, const ScrapValues& values) {
    editorScrap_ = std::move(scrap);
    scrapValues_ = values;
}

SceneX* VellTextDialog::scrapScene() {
    if (!scrapScene_) scrapScene_ = std::make_unique<SceneX>("__TempVellTextBlockPrivateScrap scene");
    return scrapScene_.get();
}

std::unique_ptr<TextBlock> VellTextDialog::takeEditorScrap() {
    return std::move(editorScrap_);
}
