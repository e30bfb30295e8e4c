// CustomUIMouse: the host's clicks and drags in a custom area, turned into toolkit mouse events.
#include "plugin/effect/CustomUI.h"

#include "platform/hostsdk/HostSuites.h"
#include "platform/win/WinUser.h"
#include "plugin/effect/CustomUIParamLookup.h"
#include "plugin/effect/EffectLibraryState.h"
#include "plugin/effect/HostSuiteAccess.h"
#include "plugin/effect/OrvalisPlug.h"
#include "toolkit/ovCustomUIParam.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovTickSource.h"
#include "toolkit/ovWindow.h"

#include <cstdlib>

using namespace hostsdk;

namespace {

constexpr int32_t kValueChangedFlags = kOutFlagRefreshUI | kOutFlagForceRerender;

bool holds(const ovWindow* tree, const ovWindow* window) {
    if (tree == window) return true;
    const DynArray<ovWindow*>& children = tree->children();
    for (int i = 0; i < children.count(); ++i)
        if (holds(children[i], window)) return true;
    return false;
}

// The window the press of this drag went to, while its instance, its parameter and the window are all still
// there; null otherwise (the drag is then ignored).
ovWindow* pressTarget(const OrvalisPlug& plug, int paramIndex, const ovCustomUIParam& param,
                      ovWindow& parameterWindow) {
    const CustomUIMouseTarget& target = effectLibraryState().mouseTarget;
    if (target.window == nullptr || target.plug != &plug || target.paramIndex != paramIndex ||
        target.windowGeneration != param.windowGeneration())
        return nullptr;
    if (!holds(&parameterWindow, target.window)) return nullptr;
    return const_cast<ovWindow*>(target.window);
}

// The deepest toolkit window under the point, or null when the point lies outside the parameter's window.
ovWindow* windowUnder(ovWindow& window, int x, int y) {
    ovRect bounds;
    window.getBoundsInRoot(bounds, true);
    if (x < bounds.left() || x >= bounds.right() || y < bounds.top() || y >= bounds.bottom()) return nullptr;
    return ovWindowAtPoint(&window, x, y);
}

void tellScreenOffset(const HostCallData* inData, ovWindow& window) {
    const auto& app = acquireSuite<AppSuiteV6>(inData, kAppSuite, kAppSuiteVersion);
    int32_t panelX = 0, panelY = 0, screenX = 0, screenY = 0;
    if (app.mousePosition == nullptr || app.panelToScreen == nullptr || app.mousePosition(&panelX, &panelY) != 0 ||
        app.panelToScreen(panelX, panelY, &screenX, &screenY) != 0)
        return;
    window.setScreenOffset(screenX - panelX, screenY - panelY);
}

void attachToHostWindow(const HostCallData* inData, ovWindow& window, const HostRect& frame) {
    const auto& utility = acquireSuite<UtilitySuiteV3>(inData, kUtilitySuite, kUtilitySuiteWindowVersion);
    void* hostWindow = nullptr;
    if (utility.getMainWindow != nullptr) utility.getMainWindow(&hostWindow);
    window.attachToHostHandle(static_cast<HWND>(hostWindow), frame.left, frame.top);
}

int pictureMouse(HostEventExtra& event, OrvalisPlug& plug) {
    event.outFlags = kEventHandled;
    if (event.type != CustomUIEventType::Drag || event.window.lastTime == 0) return 0;
    plug.userChangedParam(event.window.paramIndex);
    return kValueChangedFlags;
}

bool isDoubleClick(const ovWindowParam::ClickMemory& last, uint32_t now, int x, int y) {
    return now - last.time < kDoubleClickMilliseconds && std::abs(x - last.x) < kDoubleClickSlop &&
           std::abs(y - last.y) < kDoubleClickSlop;
}

int controlMouse(const CommandContext& context, HostEventExtra& event, OrvalisPlug& plug, ovCustomUIParam& param,
                 ovWindow& window, CustomUIMouseResult& result) {
    if (event.type != CustomUIEventType::Click && event.type != CustomUIEventType::Drag) return 0;
    tellScreenOffset(context.inData, window);
    attachToHostWindow(context.inData, window, event.window.currentFrame);
    const int x = event.window.mouseH, y = event.window.mouseV;
    const int index = event.window.paramIndex;
    CustomUIMouseTarget& remembered = effectLibraryState().mouseTarget;
    ovWindow* target = nullptr;
    if (event.type == CustomUIEventType::Click) {
        target = windowUnder(window, x, y);
        remembered = CustomUIMouseTarget{target != nullptr ? &plug : nullptr, index, param.windowGeneration(), target};
    } else {
        target = pressTarget(plug, index, param, window);
    }
    if (target == nullptr) return 0;
    const bool release = event.type == CustomUIEventType::Drag && event.window.lastTime != 0;
    const UINT message = event.type == CustomUIEventType::Click ? WM_LBUTTONDOWN
                         : release                              ? WM_LBUTTONUP
                                                                : WM_MOUSEMOVE;
    ovEvent mouse(target, message, 1, MAKELPARAM(x, y));
    event.outFlags = kEventHandled | kEventAlwaysUpdate;
    if (event.type == CustomUIEventType::Click) {
        // The click memory is the window parameter's; only clicks need it.
        auto* area = dynamic_cast<ovWindowParam*>(&param);
        const uint32_t now = ovTickCount();
        if (area != nullptr && isDoubleClick(area->lastClick(), now, x, y)) {
            // The memory stays as it was, so a third press near the first in time is a double click again.
            target->onDoubleClick(mouse);
            result = CustomUIMouseResult::DoubleClick;
            plug.userChangedParam(index);
            return kValueChangedFlags;
        }
        if (area != nullptr) area->lastClick() = ovWindowParam::ClickMemory{now, x, y};
        target->onMouseDown(mouse);
        result = CustomUIMouseResult::ButtonDown;
        return kOutFlagRefreshUI;
    }
    if (release) {
        target->onMouseUp(mouse);
        result = CustomUIMouseResult::ButtonUp;
        plug.userChangedParam(index);
        return kValueChangedFlags;
    }
    target->onMouseMove(mouse);
    result = CustomUIMouseResult::Move;
    return kOutFlagRefreshUI;
}

} // namespace

int handleCustomUIMouseEvent(const CommandContext& context, HostEventExtra& event, OrvalisPlug& plug,
                             CustomUIMouseResult& result) {
    if (event.context == nullptr) return 0;
    ovCustomUIParam* param = customParamOfEvent(plug, event);
    if (param == nullptr) return 0;
    if (ovWindow* window = param->window()) return controlMouse(context, event, plug, *param, *window, result);
    if (param->picture() != nullptr) return pictureMouse(event, plug);
    return 0;
}

void forgetCustomUIMouseTarget(const OrvalisPlug* plug) {
    CustomUIMouseTarget& target = effectLibraryState().mouseTarget;
    if (plug == nullptr || target.plug == plug) target = CustomUIMouseTarget{};
}
