// The strip above a scene view of the 3D Preview that names the camera the view shows. So far it only keeps the
// camera's name and its place; its camera, lens and view menus come with the camera bar itself.
#pragma once

#include <string>

#include "toolkit/ovControl.h"

class VellSceneView;

class VellSceneViewTopMenu : public ovControl {
public:
    static constexpr int kHeight = 27;

    VellSceneViewTopMenu(const ovRect& rect, ovWindow* parent, const char* cameraName, VellSceneView* view);

    const char* className() const override { return "VellSceneViewTopMenu"; }
    void setCameraName(const char* name) { cameraName_ = name ? name : ""; }
    const char* cameraName() const { return cameraName_.c_str(); }
    VellSceneView* view() const { return view_; }

private:
    std::string cameraName_;
    VellSceneView* view_;
};
