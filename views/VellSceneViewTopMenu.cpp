// VellSceneViewTopMenu: the strip above a scene view that names its camera.
#include "views/VellSceneViewTopMenu.h"

VellSceneViewTopMenu::VellSceneViewTopMenu(const ovRect& rect, ovWindow* parent, const char* cameraName,
                                           VellSceneView* view)
    : ovControl(rect, parent, "VellSceneViewTopMenu", 0), cameraName_(cameraName ? cameraName : ""), view_(view) {
    create();
}
