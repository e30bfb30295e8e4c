// FirstFrameWindow: the window a render's first frame opens, for Render Frame and Render Movie and the render queue.
#include "panels/output/FirstFrameWindow.h"

#include "document/VellSceneManager.h"
#include "panels/output/RenderToWindowOrFile.h"
#include "panels/output/VellRenderWindow.h"
#include "render/gl/ViewDisplayState.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovWindow.h"

namespace {

// Transparent black needs both the state's flag and a loaded default map; with the flag set but no
// map, the window falls back to the plain output colour.
RGBAColor windowBackground(VellSceneManager& scenes, const ViewDisplayState& state) {
    if (state.showBackgroundPicture && scenes.defaultBackgroundMap() != nullptr) return RGBAColor{0, 0, 0, 0};
    return state.backgroundColor;
}

} // namespace

VellRenderWindow* openFirstFrameWindow(RenderOutputHost& host, VellSceneManager& scenes,
                                       std::unique_ptr<ImageBuffer> picture, const std::string& title,
                                       const ViewDisplayState& state, int border) {
    // The size is read before the picture is moved into the window, because the pointer is null
    // after the move.
    const int w = picture->width(), h = picture->height();
    // A 640 x 480 picture with a border of 10 opens a 650 x 490 window. The plain colour is passed
    // as well, even when the background is transparent.
    auto* window = new VellRenderWindow(ovRect(0, 0, w + border, h + border), title.c_str(), std::move(picture),
                                        windowBackground(scenes, state), state.backgroundColor, &host);
    host.addRenderWindow(window);
    window->fitToImage();
    window->show();
    window->redrawNow(true);
    ovSetFocus(window);
    host.menusChanged();
    return window;
}
