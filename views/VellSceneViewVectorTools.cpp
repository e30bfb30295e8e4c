// VellSceneViewVector: which drawing tool hears a gesture. Each tool is one operation taking the event, the
// phase, the sub-tool and the modifier keys; a tool the canvas does not own goes to the scene view's camera and
// view tools.
#include "views/VellSceneViewVector.h"

#include "foundation/BusyCursor.h"
#include "toolkit/ovAlert.h"
#include "views/VellToolShelf.h"

bool VellSceneViewVector::toolInput(ovEvent& event, ToolPhase phase, const ModifierKeys& keys) {
    const int sub = currentSubTool();
    switch (currentTool()) {
    case ToolShelfId::kArrow: arrowToolInput(event, phase, sub, keys); return true;
    case ToolShelfId::kPen: penToolInput(event, int(phase), sub, keys.shift, keys.ctrl, keys.alt); return true;
    case ToolShelfId::kPencil: pencilToolInput(event, int(phase), sub, keys.shift, keys.ctrl, keys.alt); return true;
    case ToolShelfId::kCorner: cornerToolInput(event, int(phase), sub, keys.shift, keys.ctrl, keys.alt); return true;
    case ToolShelfId::kShape: shapeToolInput(event, int(phase), sub, keys.shift, keys.ctrl, keys.alt); return true;
    case ToolShelfId::kText: textToolGesture(event, phase, keys); return true;
    case ToolShelfId::kSplit: splitToolEvent(event, int(phase), sub); return true;
    default: return false;
    }
}

void VellSceneViewVector::textToolGesture(ovEvent& event, ToolPhase phase, const ModifierKeys& keys) {
    setToolCursor();
    // The release places the text where the gesture was pressed.
    if (phase == ToolPhase::kPress)
        noteToolPress(event);
    else if (phase == ToolPhase::kDrag)
        noteToolMove(event);
    if (phase == ToolPhase::kRelease) {
        textToolRelease(event, currentSubTool(), keys.shift, keys.ctrl, keys.alt);
        return;
    }
    if (phase == ToolPhase::kPress && bevelMode()) {
        ovMessageBox("\rThe Text tool is unavailable in the Bevel Editor.", this);
        return;
    }
    if (phase == ToolPhase::kPress && editedObjects().count() == 0 && currentSubTool() != ToolShelfId::kTextBlock) {
        if (hooks_.beep)
            hooks_.beep();
        else
            warningBeep();
        return;
    }
    if (!bevelMode() && (hover_.shape || hover_.boxPart != 0))
        arrowToolInput(event, phase, ToolShelfId::kObjectSelect, keys);
}
