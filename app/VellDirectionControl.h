#pragma once

#include <memory>

#include "app/VellControlPress.h"
#include "foundation/Matrix4.h"
#include "toolkit/ovDirection.h"

class ImageBuffer;
class SceneX;
class VellSceneRenderer;

// The direction control of the panels: the direction drawn as a rendered, shaded 3-D arrow (the
// "direction" scene of the preferences) over its backdrop, with the timeline's press bracket.
//
// The render is the costly part of a paint, so the control keeps the picture it made and renders
// again only when its angles or its size have changed; an expose repaints the kept picture.
class VellDirectionControl : public VellControlPress<ovDirection> {
public:
    static constexpr int kBackgroundPicture = 28102;

    // The arguments of ovDirection; running out of memory for the backdrop throws.
    VellDirectionControl(const char* name, const ovRect& rect, ovWindow* parent, int id, double angleA, double angleB,
                         bool threeD);
    ~VellDirectionControl() override;

    // The arrow's rotation for the angles: in the 3-D form -A about x and -B about y, in the flat
    // form -90 about x and A about y (order "zyx").
    static Matrix4 arrowMatrix(double angleA, double angleB, bool threeD);
    // How many times the scene was rendered, for the owner's diagnostics.
    int renderCount() const { return renderCount_; }
    const ovPicture* shadedPicture() const { return shaded_.get(); }

    const char* className() const override { return "VellDirectionControl"; }
    bool onPaint(ovEvent& event) override;
    bool onCommand(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;

private:
    // Renders the arrow again when the angles or the size changed since the kept picture.
    void updateShadedPicture();
    void renderShadedPicture(int width, int height);

    std::unique_ptr<ovPicture> shaded_;
    std::unique_ptr<ImageBuffer> background_;
    std::unique_ptr<VellSceneRenderer> renderer_;
    double shadedA_ = 0.0;
    double shadedB_ = 0.0;
    int renderCount_ = 0;
};
