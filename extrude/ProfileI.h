#pragma once

#include <cstdint>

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

    // Where the outline's shapes came from: the line setShape makes (a bevel cross-section from (0, 0) to
    // (0, 100)), or any other shape, made here or read from elsewhere (a host layer's masks and text).
    static constexpr int32_t kShapeSourceLine = 0;
    static constexpr int32_t kShapeSourceOther = 2;
    int32_t shapeSource() const { return shapeSource_; }
    void setShapeSource(int32_t source) { shapeSource_ = source; }

    void normalizeOpenDirection();
    // Moves the end points of open shapes lying within 0.05 of (0, 0) or (0, 100) onto them.
    void snapEnds();

private:
    FilePath filePath_;
    char layerName_[kLayerSize] = {};
    int32_t shapeSource_ = kShapeSourceLine;
};
