#pragma once

#include <functional>
#include <memory>

#include "toolkit/ovWindow.h"

class Camera;
class ObjectXStyle;
class ProfileViewState;
class SceneX;
class ViewManipulator;
class ovPictureButton;

// The Material Splits panel's strip of five picture buttons, which chooses the canvas's tool, and the owner of
// the canvas's two view states: the manipulator that moves, scales and zooms the view, and the profile view
// state that holds the edited extrusion style and its split and marker gestures.
class VellProfileToolbar : public ovWindow {
public:
    enum Button : int { kVisibility = 10428, kMove = 10429, kZoom = 10430, kScale = 10431, kSplit = 10432 };
    enum ToolKind : int { kProfileTools = 0, kViewTools = 1, kNoToolYet = 2 };
    // The tool codes the panel and the canvas share.
    enum ToolCode : int {
        kSplitEditing = 0,
        kMaterialAssignment = 1,
        kInertProfile = 2,
        kScaleView = 3,
        kMoveView = 4,
        kZoomView = 5,
    };
    static constexpr const char* kProfileCameraName = "profile_cam";

    explicit VellProfileToolbar(ovWindow* parent);
    ~VellProfileToolbar() override;

    // New view states for "profile_cam" of the scene over the rectangle; none when the scene has no such camera.
    void rebuildViewStates(SceneX* scene, const ovRect& viewer);
    void setViewport(SceneX* scene, const ovRect& rect);
    // Lets go of the views' camera and edited style (the scene they point into is going).
    void forgetScene();
    void setEditedObject(ObjectXStyle* style);
    void selectToolButton(ovPictureButton* button);
    void setTool(int code);
    // The code of the tool set now: 0 for everything the codes do not name.
    int currentToolCode() const;

    int toolKind() const { return toolKind_; }
    ViewManipulator* manipulator() const { return manipulator_.get(); }
    ProfileViewState* profileView() const { return profileView_.get(); }
    ovPictureButton* button(int id) const;
    ovPictureButton* selectedToolButton() const { return selected_; }
    // After a command that changed what the canvas shows.
    void setRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }

    const char* className() const override { return "VellProfileToolbar"; }
    bool onCommand(ovEvent& event) override;

private:
    ovPictureButton* makeButton(int id, int x, int off, int on, const char* tip);
    void showSplits(bool on);
    void chooseViewTool(ovPictureButton* button, int mode);

    int toolKind_ = kNoToolYet;
    std::unique_ptr<ViewManipulator> manipulator_;
    std::unique_ptr<ProfileViewState> profileView_;
    ovPictureButton* visibility_ = nullptr;
    ovPictureButton* split_ = nullptr;
    ovPictureButton* move_ = nullptr;
    ovPictureButton* zoom_ = nullptr;
    ovPictureButton* scale_ = nullptr;
    ovPictureButton* selected_ = nullptr;
    std::function<void()> refresh_;
};
