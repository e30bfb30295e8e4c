// VellSceneView: the background colour and picture, and the line colour schemes.
#include "views/VellSceneView.h"

#include "render/VellSceneRenderer.h"
#include "scene/SceneX.h"
#include "shading/ImageFile.h"
#include "shading/ImageMap.h"
#include "shading/MapTexture.h"
#include "shading/MapTextureCache.h"
#include "toolkit/ovPicture.h"

#include <string>

namespace {

// The view is tied to its map only by this name. Creating the map and looking it up must build it
// the same way, or the picture would not be found again.
std::string backgroundMapName(const char* cameraName) {
    return std::string(cameraName) + VellSceneView::kBackgroundMapSuffix;
}

ImageMap* findBackgroundMap(SceneX* scene, const char* cameraName) {
    if (!scene) return nullptr;
    return static_cast<ImageMap*>(scene->findImageMap(backgroundMapName(cameraName).c_str()));
}

// The map goes, and with it the loaded picture of its file when no other map of the scene shows that file. The
// picture file on disk is the user's and stays where it is.
void deleteBackgroundMap(SceneX& scene, ImageMap* map) {
    // A member leaves its scene's lists when it is destroyed.
    ImageFile* file = map->imageFile();
    // The file is read before this, since map is gone afterwards. The loop below then meets only
    // the other maps and returns at the first that shows the same file, which keeps its loaded
    // picture.
    delete map;
    if (!file) return;
    for (int i = 0; i < scene.imageMapCount(); ++i)
        if (static_cast<ImageMap*>(scene.imageMapAt(i))->imageFile() == file) return;
    if (MapTextureCache* cache = MapTextureCache::installed()) {
        if (MapTexture* texture = file->texture()) cache->remove(texture);
        // Cleared once the cache has dropped the texture, so that the file does not go on pointing
        // at it.
        file->setTexture(nullptr);
    }
}

RGBAColor grey(float g) {
    return RGBAColor{g, g, g, 1.0f};
}

RGBAColor rgb(float r, float g, float b) {
    return RGBAColor{r, g, b, 1.0f};
}

// The values of one line colour scheme.
struct SchemeColors {
    // schemeColors fills this struct by position, so a member moved here shifts the values of each
    // scheme, and between members of the same type without an error. In the light scheme the
    // fourth value, grey(0.77f), is gridLines and the fifth, grey(0.65f), is gridAxes.
    float background, selectedOpacity, unselectedOpacity;
    RGBAColor gridLines, gridAxes, highlight, sketch, anchor, anchorSelected, handlePoint, handlePointSelected,
        handleLine, handleLineSelected, outline, outlineSelected, sliderBar, sliderKnob;
};

SchemeColors schemeColors(int scheme) {
    switch (scheme) {
    case VellSceneView::kLight:
        return {0.93f,
                0.8f,
                0.3f,
                grey(0.77f),
                grey(0.65f),
                rgb(0.82f, 0.11f, 0.09f),
                rgb(0.42f, 0.29f, 0.05f),
                rgb(0.57f, 0.68f, 0.92f),
                rgb(0.27f, 0.48f, 0.71f),
                grey(0.52f),
                rgb(0.34f, 0.34f, 0.35f),
                grey(0.51f),
                grey(0.38f),
                rgb(0.15f, 0.39f, 0.87f),
                rgb(1.0f, 0.06f, 0.05f),
                rgb(0.82f, 0.11f, 0.09f),
                RGBAColor{0.5f, 0.0f, 0.0f, 1.0f}};
    case VellSceneView::kDark:
        return {0.1f,
                0.5f,
                0.17f,
                grey(0.28f),
                grey(0.36f),
                rgb(0.41f, 0.05f, 0.04f),
                rgb(0.53f, 0.36f, 0.07f),
                rgb(0.57f, 0.68f, 0.92f),
                rgb(0.27f, 0.48f, 0.71f),
                grey(0.49f),
                grey(0.6f),
                grey(0.48f),
                grey(0.678f),
                rgb(0.83f, 0.69f, 0.42f),
                rgb(0.65f, 0.07f, 0.06f),
                rgb(0.82f, 0.11f, 0.09f),
                RGBAColor{0.5f, 0.0f, 0.0f, 1.0f}};
    // Also catches numbers that name no scheme, so any int yields a full set of colours.
    default:
        return {0.63f,
                0.5f,
                0.2f,
                grey(0.73f),
                grey(0.83f),
                rgb(0.66f, 0.09f, 0.07f),
                rgb(0.42f, 0.29f, 0.05f),
                rgb(0.57f, 0.68f, 0.92f),
                rgb(0.27f, 0.48f, 0.71f),
                grey(0.21f),
                grey(0.14f),
                grey(0.2f),
                grey(0.14f),
                rgb(0.21f, 0.36f, 0.67f),
                rgb(0.84f, 0.05f, 0.04f),
                rgb(0.82f, 0.11f, 0.09f),
                RGBAColor{0.5f, 0.0f, 0.0f, 1.0f}};
    }
}

} // namespace

void VellSceneView::setBackground(float r, float g, float b, float imageOpacity) {
    // The colour itself stays opaque; imageOpacity applies to the picture alone.
    displayState_.setBackgroundColor(RGBAColor{r, g, b, 1.0f});
    displayState_.backgroundPictureOpacity = imageOpacity;
}

// Takes over picture: it is either handed to a map as its thumbnail or deleted here, so the caller
// must not delete it afterwards. The on switch is applied first and in each case, even when no
// picture results.
void VellSceneView::setBackgroundImage(const char* path, ovPicture* picture, bool on, bool) {
    const bool noImage = path && !*path;
    if (noImage) {
        delete picture;
        // Cleared because this case also reaches the delete further down, which then gets null and
        // does nothing.
        picture = nullptr;
    }
    ViewDisplayState* output = context_.renderer ? &context_.renderer->outputSettings() : nullptr;
    displayState_.showBackgroundPicture = on;
    if (output) output->showBackgroundPicture = on;
    SceneX* scene = context_.currentScene();
    ImageMap* map = findBackgroundMap(scene, cameraName_.c_str());
    if (!noImage && map) {
        const char* oldPath = map->imagePath();
        // The paths are compared as exact text. The same file keeps its map, and its thumbnail
        // unless a new one is given, but the texture is asked for again, which brings the
        // reference and sizes up to date.
        if (path && oldPath && std::string(oldPath) == path) {
            if (picture) map->setThumbnail(picture, false);
            attachBackgroundMap(*scene, map);
            return;
        }
        deleteBackgroundMap(*scene, map);
    }
    // Both states refer to the map by name. They let go before a new map is made, so that no
    // earlier background stays behind when the function returns just below.
    displayState_.backgroundPicture.release();
    if (output) output->backgroundPicture.release();
    if (!path || noImage || !scene) {
        delete picture;
        return;
    }
    // The view keeps no pointer to the map; later calls find it by its name. The path must be set
    // before attachBackgroundMap asks the cache for the map's texture.
    map = new ImageMap(scene, backgroundMapName(cameraName_.c_str()).c_str());
    map->setImagePath(path);
    if (picture) map->setThumbnail(picture, false);
    map->holdFirstFrame = true;
    map->holdLastFrame = true;
    map->loop = false;
    attachBackgroundMap(*scene, map);
}

// Writes the same reference and sizes to the view's own state and, when there is a renderer, to
// its output settings, so that the two agree. Having no texture cache counts as a failed load: the
// reference is released and both sizes are 0.
void VellSceneView::attachBackgroundMap(SceneX& scene, SceneMember* member) {
    auto* map = static_cast<ImageMap*>(member);
    ViewDisplayState* output = context_.renderer ? &context_.renderer->outputSettings() : nullptr;
    NameRef reference(&scene.nameTable(), backgroundMapName(cameraName_.c_str()).c_str());
    MapTextureCache* cache = MapTextureCache::installed();
    MapTexture* texture = cache ? cache->textureFor(map, context_.currentSeconds, false, false) : nullptr;
    // A picture that cannot be loaded leaves no sizes and no background behind; its file is marked missing as
    // every missing picture is.
    const int width = texture ? texture->textureWidth() : 0;
    const int height = texture ? texture->textureHeight() : 0;
    for (ViewDisplayState* state : {&displayState_, output}) {
        if (!state) continue;
        if (texture)
            state->backgroundPicture = reference;
        else
            state->backgroundPicture.release();
        state->backgroundPictureWidth = width;
        state->backgroundPictureHeight = height;
    }
}

// Null without a scene or without a map. Look the path up again after setBackgroundImage, which
// can delete the map it came from.
const char* VellSceneView::backgroundImagePath() const {
    ImageMap* map = findBackgroundMap(context_.currentScene(), cameraName_.c_str());
    return map ? map->imagePath() : nullptr;
}

ovPicture* VellSceneView::backgroundImageThumbnail() const {
    ImageMap* map = findBackgroundMap(context_.currentScene(), cameraName_.c_str());
    return map ? map->thumbnail() : nullptr;
}

// Also replaces the background colour, so a colour from setBackground lasts only if it is set
// after the scheme. The picture and its opacity are not touched. The number is stored as given,
// even where the colours come from the default set.
void VellSceneView::setLineColorScheme(int scheme) {
    lineColorScheme_ = scheme;
    const SchemeColors c = schemeColors(scheme);
    ViewDisplayState& s = displayState_;
    s.setBackgroundColor(grey(c.background));
    s.editorSelectedOpacity = c.selectedOpacity;
    s.editorOpacity = c.unselectedOpacity;
    RGBAColor* p = s.palette.colors;
    p[ViewDisplayState::kCameraIconColor] = c.highlight;
    p[ViewDisplayState::kGrid2DColor] = c.gridLines;
    p[ViewDisplayState::kGrid2DAxisColor] = c.gridAxes;
    p[ViewDisplayState::kSketchColor] = c.sketch;
    p[ViewDisplayState::kAnchorColor] = c.anchor;
    p[ViewDisplayState::kAnchorSelectedColor] = c.anchorSelected;
    p[ViewDisplayState::kHandlePointColor] = c.handlePoint;
    p[ViewDisplayState::kHandlePointSelectedColor] = c.handlePointSelected;
    p[ViewDisplayState::kHandleLineColor] = c.handleLine;
    p[ViewDisplayState::kHandleLineSelectedColor] = c.handleLineSelected;
    // One scheme value fills two palette slots here and on the next line, so a scheme can't give
    // the two of a pair different colours.
    p[ViewDisplayState::kOutlineColor] = p[ViewDisplayState::kOutlineHighlightColor] = c.outline;
    p[ViewDisplayState::kOutlineSelectedColor] = p[ViewDisplayState::kOutlineHiddenSelectedColor] = c.outlineSelected;
    p[ViewDisplayState::kSliderBarColor] = c.sliderBar;
    p[ViewDisplayState::kSliderKnobColor] = c.sliderKnob;
}
