#pragma once

#include <memory>

#include "foundation/RGBAColor.h"
#include "render/VellSceneRenderer.h"
#include "toolkit/ovGLWindow.h"

// The small top-level window a multipass OpenGL final render puts up while it works: titled to ask the user to
// wait and filled with one flat colour. The render's passes go to an offscreen buffer of the output size, so the
// window neither shows nor holds any of the scene; whatever covers it or whatever part lies off the screen
// changes nothing in the picture.
class VellGLRenderWindow : public ovGLWindow, public GLRenderBufferSign {
public:
    static constexpr const char* kTitle = "OpenGL Render Buffer - Please Wait";
    static constexpr RGBAColor kFill{0.2f, 0.6f, 0.2f, 1.0f};

    VellGLRenderWindow(const ovRect& rect, const char* title, const RGBAColor& fill);

    // The window of a render of width x height: at the screen's bottom-right corner with the output's size, kept
    // on the screen when the output is larger than it.
    static ovRect placeOnScreen(int width, int height, int screenWidth, int screenHeight);
    // The renderer's maker of its wait sign: this window, shown during each multipass render.
    static VellSceneRenderer::BufferSignMaker signMaker();

    void show() override;
    void hide() override;
    const RGBAColor& fill() const { return fill_; }

    const char* className() const override { return "ovControl"; }
    bool onPaint(ovEvent& event) override;
    bool onDestroy(ovEvent& event) override;

private:
    RGBAColor fill_;
};
