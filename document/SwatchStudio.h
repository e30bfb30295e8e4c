#pragma once

#include "render/VellSceneRenderer.h"

#include <memory>

class ImageBuffer;
class LightX;
class MaterialX;
class ObjectXStyle;
class ovPicture;
class SceneX;
class VellSceneManager;

// Where swatch thumbnails are rendered: the software road at the thumbnail's size, into a 24-bit picture. It keeps
// the scenes the thumbnails are staged in (the ball of material swatches, the extruded object of object styles),
// made on first use, and a renderer of its own, so that a thumbnail never disturbs the output settings.
class SwatchStudio {
public:
    explicit SwatchStudio(VellSceneManager& manager);
    ~SwatchStudio();
    SwatchStudio(const SwatchStudio&) = delete;
    SwatchStudio& operator=(const SwatchStudio&) = delete;

    // The ball lit by a copy of the light, over the light swatches' grey; none when the render fails.
    std::unique_ptr<ovPicture> renderLight(LightX& light, int width, int height);
    // The ball in the material, over the material swatches' grey; Matte and ShadowCatcher show their pictures.
    std::unique_ptr<ovPicture> renderMaterial(MaterialX& material, int width, int height);
    // The style on the swatch scene's object, or (without useDefaultScene) that scene as it stands.
    std::unique_ptr<ovPicture> renderObjectStyle(ObjectXStyle& style, bool useDefaultScene, int width, int height);
    // The document's current scene over its background.
    std::unique_ptr<ovPicture> renderCurrentScene(int width, int height);

    VellSceneManager& sceneManager() { return manager_; }
    SceneX* materialScene();
    SceneX* objectStyleScene();

private:
    // The scene rendered by the software road into a new picture, over the background when one of the size is
    // given; none when the render fails or is stopped.
    std::unique_ptr<ovPicture> render(SceneX& scene, ViewDisplayState& state, const ImageBuffer* background);
    void prepareState(ViewDisplayState& state, int width, int height);

    VellSceneManager& manager_;
    VellSceneRenderer renderer_;
    std::unique_ptr<SceneX> materialScene_;
    std::unique_ptr<SceneX> objectStyleScene_;
};
