#pragma once

#include <memory>
#include <string>

class ImageBuffer;
class RenderOutputHost;
class VellRenderWindow;
class VellSceneManager;
class ViewDisplayState;

// The render window of a render's first frame: the picture at its size (and `border` pixels more each way), in
// front with the keyboard, listed with the host, the menus told. Behind the picture it shows the output
// background, or transparent black when a background picture shows through the render.
VellRenderWindow* openFirstFrameWindow(RenderOutputHost& host, VellSceneManager& scenes,
                                       std::unique_ptr<ImageBuffer> picture, const std::string& title,
                                       const ViewDisplayState& state, int border);
