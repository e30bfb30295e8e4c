// The layer's record of a device context: what it draws into, its selected objects and state.
#pragma once

#include <optional>

#include "platform/win/Region.h"
#include "platform/win/Surface.h"
#include "platform/win/WinTypes.h"

namespace kinemora::win {

struct DeviceContext {
    enum class Kind { Window, Memory, Screen };
    Kind kind = Kind::Screen;
    HWND window = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF textColor = 0x000000;
    COLORREF backColor = 0xFFFFFF;
    int backMode = 2; // OPAQUE
    int rop2 = 13;    // R2_COPYPEN
    int stretchMode = 1;
    int polyFillMode = 1;
    POINT brushOrigin;
    POINT windowOrigin;
    POINT position;
    std::optional<Region> clip;        // set by the program, device coordinates
    std::optional<Region> paintRegion; // set by BeginPaint, device coordinates

    Surface* surface() const;
    // Device pixels drawing may touch: the surface, the paint region and the clip.
    Region visibleRegion() const;
    // A window's pixels changed: the display shows them at its next turn.
    void drawn() const;
    POINT toDevice(int x, int y) const { return {x - windowOrigin.x, y - windowOrigin.y}; }
};

} // namespace kinemora::win
