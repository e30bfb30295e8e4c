#pragma once

#include "document/VellStyle.h"

#include <memory>

// A lighting style: a scene of its own holding copies of the lights of the scene it was taken from. Its name is
// an entry of the current scene's name table with no member behind it.
class VellLightingStyle : public VellStyle {
public:
    static constexpr const char* kDefaultName = "New Lighting Style.";
    static constexpr int kThumbnailWidth = 110;
    static constexpr int kThumbnailHeight = 73;

    // Empty (as a file is read), under a name made free from the default name.
    explicit VellLightingStyle(SceneX* scene);
    // Holding copies of every light of the source scene.
    VellLightingStyle(SceneX* scene, SceneX* lightSource);
    // Under the name (made free when a member holds it; a free default name when empty), with copies (mode) of
    // the source's lights.
    VellLightingStyle(SceneX* scene, VellLightingStyle& source, const char* name, int mode);
    ~VellLightingStyle() override;

    const char* className() const override { return "VellLightingStyle"; }
    NameTable* keywordTable() override;
    SwatchKind swatchKind() const override { return kSwatchLightingStyle; }
    VellStyle* copyOn(SceneX* scene, const char* name, int mode) override;
    bool hasContent() const override { return lightingScene_ != nullptr; }
    // False when a member of the library scene holds the name (not made legal: a lighting style's name names
    // its scene, and its file through the storage's own check).
    bool rename(const char* newName) override;
    ovPicture* renderThumbnail(int width, int height) override;

    SceneX* lightingScene() const { return lightingScene_.get(); }
    const AString& description() const { return description_; }
    void setDescription(const char* text);

protected:
    int writeKindBody(CommandIO* io) override;
    int bindReadName(const char* name) override;
    int beginBlock(CommandIO* io, const char* word) override;

private:
    static int readDescription(CommandIO* io, CommandEnabler* object);
    static void fillKeywords(NameTable& table);
    void takeName(const char* name);
    void copyLightsFrom(SceneX* source, int mode);

    std::unique_ptr<SceneX> lightingScene_;
    AString description_;
};
