#pragma once

#include "extrude/StoredOutlineProfile.h"
#include "foundation/FilePath.h"

// The ordinary profile: it stores its outline with itself and remembers the file and layer it came from.
class ProfileI : public StoredOutlineProfile {
public:
    static constexpr int kLayerSize = 256;

    ProfileI(SceneX* scene, const char* name);
    ProfileI(SceneX* scene, const char* name, ProfileI* source);
    ProfileI(SceneX* target, ProfileI* source, int mode);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "ProfileI"; }
    void refreshInputProfile() override;

    // Replaces the outline by one built-in shape of the given size: 1 bevel arc, 2 line, 3 line as a Bezier
    // segment, 4 rectangle, 5 ellipse, 6 triangle, 7 hexagon, 8 star, 9 plus; other kinds give one empty shape.
    void setShape(int kind, int width, int height);
    void assignFrom(ProfileI& other);

    const FilePath& filePath() const { return filePath_; }
    void setFilePath(const FilePath& path) { filePath_ = path; }
    void setFilePath(const char* text) { filePath_.assign(text ? text : ""); }
    const char* layerName() const { return layerName_; }
    void setLayerName(const char* text);
    // Takes the NUL-terminated text at the position as the layer name; answers the position after it.
    const char* setLayer(const char* packed);

    void normalizeOpenDirection();
    // Moves the end points of open shapes lying within 0.05 of (0, 0) or (0, 100) onto them.
    void snapEnds();

private:
    FilePath filePath_;
    char layerName_[kLayerSize] = {};
};
