// The dialogs behind the model's shader editors.
#include "app/AppEditorHooks.h"

#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "panels/VellShaderEditors.h"
#include "panels/materials/GradientEditorRunner.h"
#include "render/image/PictureFileKinds.h"
#include "shading/ColorPicker.h"
#include "shading/GradientEditorHook.h"
#include "shading/ShaderImage.h"
#include "toolkit/ovChooseImageFile.h"
#include "toolkit/ovColorDialog.h"

namespace {

constexpr char kGradientHelpTitle[] = "Gradient Editor Help";
constexpr int kGradientHelpPage = 1100;
constexpr int kGradientHelpWidth = 562, kGradientHelpHeight = 587;

// A newly chosen image gets its map in the scene being edited.
void mapIntoCurrentScene(ShaderImage& shader) {
    // Without a running application there is no current scene, and the shader is left without a
    // map.
    if (OrvalisApp* app = OrvalisApp::instance()) shader.ensureImageMap(app->sceneManager().currentScene());
}

} // namespace

void installEditorHooks() {
    setColorPicker(ovChooseColor);
    setGradientEditorRunner(runVellGradientEditor);
    setGradientEditorHelp([] {
        // The application is looked up when help is asked for, not at installation, so the hook
        // holds no pointer that could go stale.
        if (OrvalisApp* app = OrvalisApp::instance())
            app->showHelpPage(kGradientHelpTitle, kGradientHelpPage, kGradientHelpWidth, kGradientHelpHeight);
    });
    installShaderEditors(canReadPictureFile, mapIntoCurrentScene);
    // Whether movies can be read is asked once, here, and passed on as a plain value, while
    // canReadPictureFile is passed as a function.
    ovSetImageFileServices(OrvalisApp::movieReadingPresent(), canReadPictureFile);
}
