#pragma once

// Opening a Gradient shader's editor as the Material Editor does, with what the user does in it run from a timer
// once its modal loop is up.

#include <functional>

#include "panels/materials/VellGradientEditor.h"
#include "platform/win/WinUser.h"
#include "shading/ShaderGradient.h"
#include "toolkit/ovMessageLoop.h"

namespace gradienteditortest {

inline std::function<void(VellGradientEditor&)>& userActs() {
    static std::function<void(VellGradientEditor&)> acts;
    return acts;
}

inline void actInTheEditor(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (auto* editor = dynamic_cast<VellGradientEditor*>(ovLoopRootWindow())) userActs()(*editor);
}

// The editor of the shader, opened with the option the Material Editor gives for an existing shader (0) or a new
// one (1); whether OK closed it.
inline bool openWith(ShaderGradient& shader, std::function<void(VellGradientEditor&)> acts, int option = 0) {
    userActs() = std::move(acts);
    SetTimer(nullptr, 0, 10, actInTheEditor);
    return shader.openEditor(nullptr, 3, option);
}

} // namespace gradienteditortest
