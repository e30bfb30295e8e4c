#pragma once

#include "foundation/Matrix4.h"
#include "foundation/NameRef.h"
#include "foundation/NameTable.h"
#include "foundation/RGBAColor.h"
#include "foundation/Transform.h"
#include "scene/SceneMember.h"

class ImageFile;
class ovPicture;

// How a picture or movie is used in a scene: the image file it shows, which movie frame belongs to which scene
// time (start, hold first and last frame, loop), its placement in texture space, and colour lookups through the
// texture cache. Image shaders and the render background show pictures through maps.
class ImageMap : public SceneMember {
public:
    ImageMap(SceneX* scene, const char* name);
    ImageMap(SceneX* scene, const char* name, ImageMap* source);
    ImageMap(SceneX* target, ImageMap* source, int mode);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    int memberKind() const override;
    void markUsed() override;

    // Placement, timing and the file, linked by name in this map's scene.
    void assign(ImageMap* other);
    void copyPlacement(ImageMap* other);

    ImageFile* imageFile();
    // The path of the referenced image file, or null.
    const char* imagePath();
    ovPicture* thumbnail();
    void setThumbnail(ovPicture* picture, bool copy);
    // Keeps the current file when its path is equal, else reuses a file of the scene with that path (movies
    // aside: every movie map gets a file of its own), else creates one. Returns 0.
    int setImagePath(const char* path);
    void setImageFileName(const char* name);
    void setImageFileByName(const char* name) { setImageFileName(name); }

    // The picture's size at the animation's current time; false without one.
    bool imageSize(int& width, int& height, bool allowDefault);
    // The movie time of the frame shown at the scene time, or -1 for none.
    double frameTime(double sceneTime);

    // Filtered (summed-area) average of the footprint, after the map's domain. 0, or -1 with (0, 0, 0, 1) when
    // there is no picture.
    int sampleBox(double uA, double vA, double uB, double vB, double time, bool* hit, RGBAColor& out);
    int sampleBoxChannel(double uA, double vA, double uB, double vB, int channel, double time, float& value);
    // The decoded pixel under (u, v) in the unit square; the filtered lookup when no decoded picture is at hand.
    int samplePoint(double u, double v, double time, bool* hit, RGBAColor& out);
    int samplePointChannel(double u, double v, int channel, double time, float& value);

    // uMin, vMin, uMax, vMax.
    void setDomain(double uMin, double vMin, double uMax, double vMax);
    double domain(int index) const { return domain_[index]; }
    const Transform& transform() const { return transform_; }
    Transform& placement() { return transform_; }

    int premultiply = 0;
    double startTime = 0.0;
    bool holdFirstFrame = true;
    bool holdLastFrame = false;
    bool loop = true;

private:
    void copyFields(const ImageMap& source);
    // The scene's file of that name when there is one (updated from the source file when asked), else a copy of
    // the source file made with the copy mode.
    void linkFileLike(ImageFile* source, bool update, int copyMode);
    int channelOf(int status, const RGBAColor& color, int channel, float& value);

    NameRef imageFile_;
    // uMin, uMax, vMin, vMax and their inverse widths.
    double domain_[4] = {0.0, 1.0, 0.0, 1.0};
    double inverseWidth_ = 1.0;
    double inverseHeight_ = 1.0;
    Transform transform_{"trs", "xyz"};
    Matrix4 matrix_;
};
