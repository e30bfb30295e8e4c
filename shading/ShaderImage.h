#pragma once

#include "foundation/FilePath.h"
#include "foundation/NameRef.h"
#include "shading/Shader.h"

class ImageMap;

// A picture or movie file shown through an image map of the scene, which supplies the frame of the moment, the
// map's own placement and the filtered lookups.
//
// Evaluation only reads: the map is bound by attachToScene before a render starts, never created by a worker.
class ShaderImage : public Shader {
public:
    ShaderImage();

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ShaderImage"; }

    void copyFrom(const Shader& other) override;
    bool equalsValue(const Shader& other) const override;
    Shader* clone() const override;
    const char* shortName() const override { return "Image"; }
    const char* displayName() const override { return "Image Texture"; }
    const char* editorHint() const override;
    void reset() override;
    bool hasEditor() const override { return true; }
    // The picture chooser: a readable choice becomes the source; an unreadable one is refused with a message.
    bool openEditor(void* parentWindow, int role, int option) override;
    RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax, double time,
                        bool pointSample) const override;
    void textureSize(int& width, int& height) const override;
    double movieDuration() const override;
    bool isImageMissing() const override;
    void collectMissingFiles(DynArray<AString>& list) const override;
    void attachToScene(SceneX* scene) override;
    void markUsed() override;
    void relinkToScene(SceneX* target, SceneX* source, int copyMode) override;

    // The picture path (backslashes become '/'); the map is bound again by the next attachToScene.
    void setSource(const char* path);
    const FilePath& imagePath() const { return imagePath_; }
    ImageMap* imageMap() const;
    // Refers to the scene's image map of that name; when it exists, its file's path becomes the image path.
    void setImageMapName(SceneX* scene, const char* name);
    // A new map of the path in the scene, or none for an empty path.
    void ensureImageMap(SceneX* scene);

private:
    void referTo(ImageMap* map);

    FilePath imagePath_;
    NameRef imageMap_;
};
