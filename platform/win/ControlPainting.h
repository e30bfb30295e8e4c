// The look of the layer's own controls and dialogs.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

inline constexpr COLORREF kFaceColor = 0xC8D0D4; // RGB(212, 208, 200)
// A disabled control's text and the white etch under it.
inline constexpr COLORREF kGreyTextColor = 0x808080;
inline constexpr COLORREF kEtchColor = 0xFFFFFF;
inline constexpr COLORREF kLightEdge = 0xFFFFFF;
inline constexpr COLORREF kDarkEdge = 0x808080;
inline constexpr COLORREF kSelectionColor = 0x6A240A; // RGB(10, 36, 106)

void drawEdge(HDC dc, const RECT& r, bool sunken);
void fillSolid(HDC dc, const RECT& r, COLORREF color);

} // namespace kinemora::win
