// The camera bar: the 27-pixel strip above a scene view of the 3D Preview with three pop-up menus: the camera the
// view looks through, that camera's lens, and a View menu that turns the camera to a standard direction.
#pragma once

#include <string>

#include "toolkit/ovControl.h"

class Camera;
class ovMenu;
class VellSceneView;

class VellSceneViewTopMenu : public ovControl {
public:
    static constexpr int kHeight = 27;
    enum Menu { kCameraMenu = 1, kLensMenu = 2, kViewMenu = 3 };

    VellSceneViewTopMenu(const ovRect& rect, ovWindow* parent, const char* cameraName, VellSceneView* view);
    ~VellSceneViewTopMenu() override;

    const char* className() const override { return "VellSceneViewTopMenu"; }
    void setCameraName(const char* name) { cameraName_ = name ? name : ""; }
    const char* cameraName() const { return cameraName_.c_str(); }
    VellSceneView* view() const { return view_; }
    // Slots 1-3 are the user cameras, whose lens and direction the bar offers; 4-9 the built-in ones.
    void setCameraSlot(int slot);
    bool hasCameraMenu() const { return cameraMenu_ != nullptr; }
    void refreshLensTitle(const char* lensType);
    // Runs the lens dialog for the bar's camera.
    void askFocalLength();
    // The title the lens menu shows now.
    const std::string& lensTitle() const { return lensTitle_; }
    ovMenu* menu(int which) const;

    bool onCommand(ovEvent& event) override;

private:
    Camera* camera() const;
    void setLensTitle(const std::string& title, bool markCurrent);
    void fillViewMenu();
    void applyLensItem(int item);

    std::string cameraName_;
    VellSceneView* view_;
    ovMenu* cameraMenu_ = nullptr;
    ovMenu* lensMenu_ = nullptr;
    ovMenu* viewMenu_ = nullptr;
    std::string lensTitle_;
};
