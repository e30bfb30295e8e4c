#pragma once

#include "foundation/DynArray.h"

#include <memory>
#include <string>
#include <vector>

class Camera;
class CommandIO;
class SceneX;
class VellCameraView;
class VellSceneManager;

// One item of a views menu: a separator, a command with a string-table label, or a saved view's command with
// its name.
struct ViewsMenuItem {
    int command = 0;
    int uiString = 0;
    std::string label;
    bool separator = false;
};

// The camera views of the current document and the camera operations of the view commands: the list of views
// (the first the running record of the scene camera, the others saved by name), standard views, lens presets and
// custom lenses applied with an undo step, and the aspect of the auxiliary cameras. The list travels in the
// project file as nested blocks after the scene; the manager registers that block with the scene manager.
class VellCameraManager {
public:
    static constexpr const char* kCurrentViewName = "##VellCurrentCameraView##";
    // Views menu commands: the ten standard views from kFrontCommand, then the three commands; saved view i is
    // command kSavedViewCommandBase + i.
    static constexpr int kFrontCommand = 10512;
    static constexpr int kFitAllCommand = 10522;
    static constexpr int kFitSelectedCommand = 10523;
    static constexpr int kSaveViewCommand = 10524;
    static constexpr int kSavedViewCommandBase = 10525;
    // setStandardView: 0 .. 10 the standard views, 11 the current-view record (nothing), from 12 the saved view at
    // index type - 11.
    static constexpr int kCurrentViewType = 11;

    explicit VellCameraManager(VellSceneManager* scenes);
    ~VellCameraManager();
    VellCameraManager(const VellCameraManager&) = delete;
    VellCameraManager& operator=(const VellCameraManager&) = delete;

    // The current scene's first camera, or null.
    Camera* sceneCamera() const;

    int viewCount() const { return views_.count(); }
    VellCameraView* viewAt(int index) const { return index >= 0 && index < views_.count() ? views_[index] : nullptr; }
    VellCameraView* currentView();
    bool captureView(VellCameraView* view);
    bool captureCurrentView();
    void refreshCurrentView();
    VellCameraView* addView(const char* name, Camera* camera);
    VellCameraView* findView(const char* name) const;
    void removeView(const char* name);
    void applyView(VellCameraView* view, Camera* camera);
    void setStandardView(int type, bool recordUndo, Camera* camera, bool fit);
    void setLensPreset(int preset, bool recordUndo, Camera* camera);
    void setCustomLens(int millimetres, bool recordUndo, Camera* camera);
    void resetViews();
    // The named views handed over whole: a document set aside while another is read keeps its own, and gets
    // them back when the read fails. takeViews leaves the manager without views; putBackViews drops the views
    // the manager holds and takes the given ones, which the list no longer owns.
    void takeViews(DynArray<VellCameraView*>& out);
    void putBackViews(DynArray<VellCameraView*>& views);
    double cameraLens(Camera* camera) const;
    void setOutputAspect(int width, int height);
    // Without both sizes the profile camera's aspect comes from the viewer rectangle (the Material Splits panel
    // asks with 0, 0 when it is open), else from 100 x 100; a rectangle of height 0 gives 1. With redraw, the
    // panel's viewer is drawn again.
    void fitProfileCamera(int width, int height, bool redraw);
    void setCameraLockOverride(bool on) { cameraLockOverride_ = on; }
    bool cameraLockOverride() const { return cameraLockOverride_; }

    // The items of a views menu, in order.
    std::vector<ViewsMenuItem> viewsMenuItems(bool withSavedViews) const;

    // The project file's view blocks: a block being read, a read view whose "Name" line puts it in the list
    // (once, however many "Name" lines it has), and the writer of every view.
    VellCameraView* openReadView();
    void adoptReadView(VellCameraView* view);
    int writeViews(CommandIO* io);

private:
    // The camera an operation works on: the one given, else the scene camera.
    Camera* cameraOr(Camera* camera) const;
    void recordUndo(Camera* camera);
    void afterChange(Camera* camera);

    VellSceneManager* scenes_;
    DynArray<VellCameraView*> views_;
    // The view whose block is being read, until its "Name" line gives it to the list; a block without one frees
    // it when the next block opens or the views are reset.
    std::unique_ptr<VellCameraView> reading_;
    bool cameraLockOverride_ = false;
};
