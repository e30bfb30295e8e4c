// The picture or checkerboard an OpenGL view draws behind the scene.
#include "render/gl/GLBackgroundPicture.h"

#include "platform/gl/OpenGL.h"
#include "render/gl/GLEntryPoints.h"
#include "render/gl/GLTextureUtilities.h"
#include "render/gl/TextureCacheGL.h"
#include "render/gl/TextureGL.h"
#include "render/gl/UtilityTextures.h"
#include "render/gl/ViewDisplayState.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/ImageMap.h"

namespace {

// Draws the backdrop as one textured quad. glDrawBackgroundPicture chooses between checkerboard
// and image map, gets the texture, sets corners and placement, and calls drawTexturedQuad only if
// the texture is ready. The quad either fills the camera's frame and follows its world matrix, or
// has the picture's size and goes through the background transform. drawTexturedQuad binds nothing
// itself, so the right 2D texture must be bound before it.
constexpr double kPictureDepth = -9000.0;

double frameAspect(const ViewDisplayState& state) {
    return state.pixelAspect * state.frameWidth / state.frameHeight;
}

// Corners of a quad that fills the camera's frame just inside its far plane, in camera space.
void cameraFrameCorners(const Camera& camera, const ViewDisplayState& state, double corners[4][3]) {
    // Staying 5 percent short of the far plane keeps the quad from being clipped away.
    const double d = 0.95 * camera.farClip();
    // An orthographic frame is equally wide at any depth; a perspective one grows with it.
    // Aperture 36, lens 50 and far clip 1000 give d = 950 and a = 18 x 950 / 50 = 342, and at an
    // aspect of 2 the half height c is 171.
    const double a = camera.projection() == Camera::kOrthographic ? camera.orthoWidth() / 2.0
                                                                  : camera.aperture() / 2.0 * d / camera.lens();
    const double c = a / frameAspect(state);
    const double xy[4][2] = {{-a, -c}, {a, -c}, {a, c}, {-a, c}};
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = xy[i][0];
        corners[i][1] = xy[i][1];
        corners[i][2] = -d;
    }
}

void pictureCorners(double width, double height, double corners[4][3]) {
    const double w = width / 2.0, h = height / 2.0;
    const double xy[4][2] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = xy[i][0];
        corners[i][1] = xy[i][1];
        corners[i][2] = kPictureDepth;
    }
}

void drawTexturedQuad(const Matrix4& placement, const double corners[4][3], const ViewDisplayState& state) {
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, static_cast<float>(state.backgroundPictureOpacity));
    enableTextureTarget(2);
    const GLint minFilter = state.smoothTextures ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST;
    // Magnifying has no mipmap modes, so smooth means plain GL_LINEAR here.
    const GLint magFilter = state.smoothTextures ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glPushMatrix();
    // OpenGL reads the 16 numbers column by column, so the matrix has to hold its translation in
    // the last four.
    glMultMatrixd(&placement.m[0][0]);
    // The texture cache holds a picture bottom row first, as every map reads it, so t runs up the quad with the
    // picture standing upright behind the scene.
    const GLfloat texCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2fv(texCoords[i]);
        glVertex3dv(corners[i]);
    }
    glEnd();
    glPopMatrix();
    disableTextureTargets();
    glDisable(GL_BLEND);
}

} // namespace

bool glBindImageMapTexture(ImageMap* map) {
    // Null as well when the installed cache is not the OpenGL one, which makes the binding fail.
    auto* cache = dynamic_cast<TextureCacheGL*>(MapTextureCache::installed());
    if (!map || !cache) return false;
    // Drawing needs the picture uploaded, not the summed-area table: building that table first would let go of
    // the decoded picture before its upload, leaving nothing to draw.
    auto* texture = static_cast<TextureGL*>(cache->textureFor(map, cache->currentTime(), true, false));
    if (!texture) return false;
    const GLuint name = texture->glTexture();
    if (name == 0) return false;
    glBindTexture(GL_TEXTURE_2D, name);
    return true;
}

void glDrawBackgroundPicture(SceneX& scene, const ViewDisplayState& state) {
    if (!state.showBackgroundPicture) return;
    // Without a ready picture only the checkerboard can be drawn, and an opaque letterbox rules
    // that out too.
    if (!state.showCheckerboard && !state.backgroundPictureReady) return;
    if (state.showCheckerboard && !state.backgroundPictureReady && state.opaqueLetterbox) return;

    auto* camera = dynamic_cast<Camera*>(scene.findCamera(state.camera.name.cString()));
    auto* map = dynamic_cast<ImageMap*>(
        scene.findImageMap(state.backgroundPicture.isEmpty() ? "" : state.backgroundPicture.name()));
    // Leaves before glPushAttrib, so that each push has its pop.
    if (!camera) return;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT |
                 GL_LIGHTING_BIT);
    double corners[4][3];
    Matrix4 placement;
    bool ready = false;
    if (state.showCheckerboard && (!map || !state.backgroundPictureReady)) {
        // The checkerboard always fills the camera's frame: its squares are sized to the frame's pixels.
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // A frame narrower than the view has its bars left and right, a wider one above and below.
        // A 4:3 frame in a 1920 x 1080 view has bars of 240, so the checkerboard gets 1920 - 480 =
        // 1440 pixels of width.
        const bool wideView = frameAspect(state) <= state.viewWidth / state.viewHeight;
        const int width = viewport[2] - (wideView ? 2 * state.letterboxX : 0);
        const int height = viewport[3] - (wideView ? 0 : 2 * state.letterboxY);
        ready = checkerTexture(width, height, state.backgroundColor) != 0;
        cameraFrameCorners(*camera, state, corners);
        placement = camera->worldMatrix();
    } else if (map) {
        map->markUsed();
        double width = 0.0, height = 0.0;
        if (map->imagePath()) {
            width = state.backgroundPictureWidth;
            height = state.backgroundPictureHeight;
        }
        // A map with an image path also needs a known size. The size is tested first, so nothing
        // is bound when it is missing.
        ready = (!map->imagePath() || (width > 0 && height > 0)) && glBindImageMapTexture(map);
        if (state.backgroundPictureOnCamera) {
            cameraFrameCorners(*camera, state, corners);
            placement = camera->worldMatrix();
        } else {
            pictureCorners(width, height, corners);
            placement = state.backgroundPictureTransform.matrix();
        }
    }
    if (ready) {
        glEnable(GL_ALPHA_TEST);
        // Lets through alpha from 0 to 1, so an alpha test set earlier cannot cut holes in the
        // picture.
        glAlphaFunc(GL_LEQUAL, 1.0f);
        glEnable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        // Alpha gets its own factors so that it adds up as coverage: opacity 0.5 over an alpha of
        // 0 leaves 0.5, where the plain blend would leave 0.25.
        if (auto separate = glEntryPoints().glBlendFuncSeparateEXT)
            separate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawTexturedQuad(placement, corners, state);
    }
    glPopAttrib();
}
