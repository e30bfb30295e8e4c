// Keeping the document's scenes usable: the members every part of the program relies on, the background picture,
// the glyph queries, old extrusions and the viewer settings.
#include "document/StandardViews.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "foundation/Matrix4.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "shading/ImageMap.h"
#include "shading/MaterialX.h"
#include "text/TextBlock.h"

namespace {

constexpr const char* kDefaultMaterialName = "defaultMtl";
constexpr const char* kDefaultStyleName = "defaultObjXStyle";
// Front, back, perimeter and hole.
constexpr int kAllStyleParts = 15;
// A coordinate below this leaves the frame window's coordinate as it is.
constexpr int kKeepCoordinate = -9999;
// Objects with this class code are the ones convertOldExtrusions casts to ObjectX without a
// further check.
constexpr int kExtrudedClassCode = 2;

// Describes one camera that a scene must have: the name it is looked up by, and the lens and view
// given to it if it has to be made.
struct ViewCamera {
    const char* name;
    int lensPreset;
    int standardView;
};

constexpr ViewCamera kViewCameras[] = {
    {"|CamAlt1", 3, 4}, {"|CamAlt2", 3, 6},  {"|CamFront", 0, 0}, {"|CamBack", 0, 8},
    {"|CamLeft", 0, 2}, {"|CamRight", 0, 1}, {"|CamTop", 0, 3},   {"|CamBottom", 0, 9},
};

// The panels refreshed after a document was read, in this order.
constexpr int kPanelsAfterRead[] = {kPanel3DPreview,
                                    kPanelOutputSettings,
                                    kPanelMaterialEditor,
                                    kPanelLightSwatches,
                                    kPanelLightingStyleSwatches,
                                    kPanelObjectStyleSwatches,
                                    kPanelObjectDrawing,
                                    kPanelObjectList};

// The text block is asked for only because the query needs somewhere to put it; being a glyph and
// being visible are both required.
bool isVisibleGlyph(Object* object) {
    TextBlock* block = nullptr;
    return TextBlock::getGlyphTextBlock(object, &block) && object->isActiveAndVisible();
}

} // namespace

// Can be called repeatedly: each member is looked up by name and made only if it is absent, so
// existing materials, styles and cameras keep their settings.
void VellSceneManager::ensureSceneSetup() {
    // The lines below use currentScene_ without another check, so a scene has to be in place
    // before anything else happens.
    if (currentScene_ == nullptr) adoptScene(std::make_unique<SceneX>());
    lightBinScene();
    SceneX* scene = currentScene_;
    if (scene->findMaterial(kDefaultMaterialName) == nullptr) new MaterialX(scene, kDefaultMaterialName);
    if (scene->findObjectStyle(kDefaultStyleName) == nullptr)
        new ObjectXStyle(scene, kDefaultStyleName, kAllStyleParts);
    // A kept member counts as used in a purge, so the background picture survives even if no
    // object refers to it.
    if (SceneMember* map = scene->findImageMap(kBackgroundMapName)) map->setKeep(1);
    for (const ViewCamera& view : kViewCameras) {
        // The lens preset and the standard view are applied just to new cameras; without this
        // skip, each call would reset views the user has changed.
        if (scene->findCamera(view.name) != nullptr) continue;
        auto* camera = new CameraX(scene, view.name);
        applyLensPreset(camera, view.lensPreset);
        applyStandardCameraView(camera, view.standardView, ViewFit{});
    }
}

// Gives null both without a scene and without a background map, and the two getters below pass
// that null on.
ImageMap* VellSceneManager::defaultBackgroundMap() const {
    return currentScene_ != nullptr ? static_cast<ImageMap*>(currentScene_->findImageMap(kBackgroundMapName)) : nullptr;
}

const char* VellSceneManager::backgroundImagePath() const {
    ImageMap* map = defaultBackgroundMap();
    return map != nullptr ? map->imagePath() : nullptr;
}

ovPicture* VellSceneManager::backgroundThumbnail() const {
    ImageMap* map = defaultBackgroundMap();
    return map != nullptr ? map->thumbnail() : nullptr;
}

void VellSceneManager::setBackgroundImage(const char* path, ovPicture* thumbnail, bool keepTiming) {
    if (currentScene_ == nullptr) return;
    // The old background is released before the path is looked at. An empty or null path thus
    // clears the background by ending here, with the map still in the scene but neither kept nor
    // linked.
    if (ImageMap* map = defaultBackgroundMap()) map->setKeep(0);
    render_.backgroundMapLinked = false;
    if (path == nullptr || path[0] == '\0') return;
    ImageMap* map = defaultBackgroundMap();
    if (map == nullptr) map = new ImageMap(currentScene_, kBackgroundMapName);
    map->setKeep(1);
    map->setImagePath(path);
    map->setThumbnail(thumbnail, true);
    // With keepTiming the start time survives a change of picture; the hold and loop settings
    // after it are reset in both cases.
    if (!keepTiming) map->startTime = -1.0;
    map->holdFirstFrame = true;
    map->holdLastFrame = true;
    map->loop = false;
    // Linking comes last, when the map already has its new path, thumbnail and timing.
    linkBackgroundMap();
}

int VellSceneManager::selectVisibleGlyphs() {
    if (currentScene_ == nullptr) return 0;
    // The earlier selection is dropped first, so that afterwards nothing but visible glyphs is
    // selected.
    currentScene_->clearSelection(true);
    for (int i = 0; i < currentScene_->objectCount(); ++i) {
        Object* object = currentScene_->objectAt(i);
        if (isVisibleGlyph(object)) currentScene_->addToSelection(object, {.notify = true});
    }
    return currentScene_->objectCount();
}

// The scene is tested in the loop condition, so a missing scene falls through to false, and the
// search stops at the first match.
bool VellSceneManager::hasVisibleGlyph() const {
    for (int i = 0; currentScene_ != nullptr && i < currentScene_->objectCount(); ++i)
        if (isVisibleGlyph(currentScene_->objectAt(i))) return true;
    return false;
}

// Moves each extruded object back along z by half its scaled depth. The shift is applied to the
// current matrix and leaves no mark, so a second call on the same scene would move the objects
// again.
void VellSceneManager::convertOldExtrusions(SceneX* scene) {
    for (int i = 0; scene != nullptr && i < scene->objectCount(); ++i) {
        Object* object = scene->objectAt(i);
        if (object->classCode() != kExtrudedClassCode) continue;
        ObjectXStyle* style = static_cast<ObjectX*>(object)->style();
        const double depth = style != nullptr ? style->depth() : 0.0;
        // A z scale of 2 and a depth of 10 give a shift of -10. An object without a style counts
        // as depth 0, and the resulting zero shift leaves its matrix untouched.
        const double shift = -object->transform().scale().z * depth / 2.0;
        if (shift == 0.0) continue;
        Matrix4 back;
        back.makeTranslation(0.0, 0.0, shift);
        object->transform().setMatrix(back * object->transform().matrix());
    }
}

void VellSceneManager::refreshAllPanels() {
    if (!panelHooks_.refreshPanel) return;
    for (int kind : kPanelsAfterRead) panelHooks_.refreshPanel(kind, false);
}

// The first camera in the scene's list stands for the scene; an empty list or no scene gives null,
// which callers must expect.
Camera* VellSceneManager::sceneCamera() const {
    return currentScene_ != nullptr && currentScene_->cameraCount() > 0
               ? static_cast<Camera*>(currentScene_->cameraAt(0))
               : nullptr;
}

// Each of the four values is judged alone: -10000 keeps the old one, while -9999 and above are
// stored. The valid and maximised marks are not changed here.
void VellSceneManager::setFrameWindowRect(int left, int top, int width, int height) {
    auto keepOr = [](int value, int& field) {
        if (value >= kKeepCoordinate) field = value;
    };
    keepOr(left, outerWindow_.left);
    keepOr(top, outerWindow_.top);
    keepOr(width, outerWindow_.width);
    keepOr(height, outerWindow_.height);
}

// A caller may pass null for the values it does not need.
void VellSceneManager::frameWindowRect(int* left, int* top, int* width, int* height) const {
    if (left != nullptr) *left = outerWindow_.left;
    if (top != nullptr) *top = outerWindow_.top;
    if (width != nullptr) *width = outerWindow_.width;
    if (height != nullptr) *height = outerWindow_.height;
}
