// What the object tab pages reach of the application, through the object manager and the frame manager's open
// panels.
#include "app/ObjectTabsHost.h"

#include "animation/VellTrackManager.h"
#include "app/ObjectPanels.h"
#include "app/ObjectReplaceCommands.h"
#include "app/OrvalisApp.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellObjectManager.h"
#include "panels/VellAnimTimelinePanel.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovFrameWindow.h"

#include <cmath>

namespace kinds = setup_panels;

namespace {

// Gives null when there is no frame manager or no frame window, so the two callers test just the
// handle.
HWND frameHandle(OrvalisApp& app) {
    VellFrameManager* frames = app.frameManager();
    if (frames == nullptr || frames->frameWindow() == nullptr) return nullptr;
    return frames->frameWindow()->nativeHandle();
}

} // namespace

SceneX* ObjectTabsHost::scene() {
    return VellObjectManager::scene();
}

Object* ObjectTabsHost::currentObject() {
    // The object manager may be absent. The queries then answer null, nothing or false, and the
    // commands do nothing, so the pages need no test of their own.
    return app_.objectManager() != nullptr ? app_.objectManager()->currentObject() : nullptr;
}

void ObjectTabsHost::selectedObjects(DynArray<Object*>& out) {
    // Cleared before the early return, so a caller's list never keeps objects from an earlier
    // call, even when there is no manager or scene.
    out.clear();
    VellObjectManager* objects = app_.objectManager();
    if (objects == nullptr || scene() == nullptr) return;
    // The cursor holds the position of the walk. A fresh one for each call starts from the first
    // selected object.
    SelectionCursor walk;
    while (Object* object = objects->nextSelectedObject(walk)) out.append(object);
}

void ObjectTabsHost::syncSelection() {
    if (app_.objectManager() != nullptr) app_.objectManager()->syncSelection(false);
}

bool ObjectTabsHost::sourceFileName(char* out) {
    // The buffer is made an empty string first, so it can be read even when there is no manager to
    // fill it.
    out[0] = 0;
    return app_.objectManager() != nullptr && app_.objectManager()->currentSourceFileName(out);
}

bool ObjectTabsHost::isFrameEnabled() {
    HWND frame = frameHandle(app_);
    // Without a frame window (a test's page) nothing is disabled.
    return frame == nullptr || IsWindowEnabled(frame);
}

void ObjectTabsHost::setFrameEnabled(bool on) {
    // Without a frame window this does nothing, which agrees with isFrameEnabled answering true in
    // that case.
    if (HWND frame = frameHandle(app_)) EnableWindow(frame, on ? TRUE : FALSE);
}

void ObjectTabsHost::showObjectStats() {
    if (app_.objectManager() != nullptr) app_.objectManager()->showObjectStats();
}

void ObjectTabsHost::reloadSelectedObjects() {
    // The leading :: picks the free function of ObjectReplaceCommands. Without it the name would
    // find this member, which takes no argument. The free function also shows the message of the
    // result, which a direct call to the manager would not.
    if (app_.objectManager() != nullptr) ::reloadSelectedObjects(*app_.objectManager());
}

void ObjectTabsHost::replaceCurrentObject() {
    if (app_.objectManager() != nullptr) ::replaceCurrentObject(*app_.objectManager());
}

void ObjectTabsHost::editTextBlock(TextBlock* block) {
    // Passes the existing block to the manager's text object command, with no other object, owner
    // or flag set.
    if (app_.objectManager() != nullptr) app_.objectManager()->createTextObject(block, nullptr, false, nullptr, false);
}

void ObjectTabsHost::refreshPreview() {
    // The panel is reached by its kind through tellSelectionChanged, as in the other refresh
    // methods except the timeline's.
    tellSelectionChanged(kinds::k3DPreview, 0);
}

void ObjectTabsHost::refreshObjectControls() {
    tellSelectionChanged(kinds::kObjectControls, 0);
}

void ObjectTabsHost::refreshTimeline() {
    // The timeline panel is looked up on each call and no pointer is kept, so a closed panel is
    // simply skipped. The fractional current frame is rounded to the nearest whole one, halves
    // away from zero: 12.5 gives 13.
    if (auto* timeline = findOpenPanel<VellAnimTimelinePanel>(kinds::kAnimationTimeline))
        timeline->setTime(static_cast<int>(std::lround(app_.trackManager().currentFrame())), false);
}

void ObjectTabsHost::refreshMaterialDocks() {
    tellSelectionChanged(kinds::kMaterialDocks, 0);
}
