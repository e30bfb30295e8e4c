#pragma once

// The bitmap resources of the layer rows and the layer list's button bar (panels/layers/resources).
namespace layer_pictures {

inline constexpr int kExpandOff = 20496, kExpandOn = 20495;
inline constexpr int kVisibilityOff = 1174, kVisibilityOn = 1175;
inline constexpr int kLockOff = 1180, kLockOn = 1181;
inline constexpr int kTrackSolo[3] = {1177, 1178, 1179};
// A warp track's solo switch shows this in every state: a warp is never soloed.
inline constexpr int kWarpSolo = 1201;
inline constexpr int kEditorVisibilityOff = 20490, kEditorVisibilityOn = 20491;
inline constexpr int kEditorSolo[3] = {20492, 20493, 20494};
inline constexpr int kSelectChildren = 20805, kSelectChildrenDisabled = 20806;
inline constexpr int kLinkOff = 20829, kLinkOn = 20830;
inline constexpr int kAnimationMenu = 20807, kAnimationMenuPressed = 20808;
// Indexed by the render status 0 to 5.
inline constexpr int kRenderStatus[6] = {20816, 20821, 20820, 20818, 20819, 20817};
inline constexpr int kOutputLocation = 20823;
inline constexpr int kTextBatch = 20822;

} // namespace layer_pictures
