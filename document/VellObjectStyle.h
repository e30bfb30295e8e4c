#pragma once

#include "document/VellMemberStyle.h"

class ObjectXStyle;

// An object-style swatch; its style is a kept member of the current scene.
class VellObjectStyle : public VellMemberStyle {
public:
    static const Traits kTraits;
    // The size of the thumbnail the bins show, and the wider picture older files carry, cut to its middle.
    static constexpr int kThumbnailWidth = 64;
    static constexpr int kThumbnailHeight = 73;
    static constexpr int kWideThumbnailWidth = 110;
    static constexpr int kWideThumbnailFirstColumn = 23;

    explicit VellObjectStyle(SceneX* scene);
    VellObjectStyle(SceneX* scene, VellObjectStyle& source, const char* name, int mode);
    VellObjectStyle(SceneX* scene, SceneMember* style, int mode, bool useDefaultScene);

    NameTable* keywordTable() override;
    VellStyle* copyOn(SceneX* scene, const char* name, int mode) override;
    ovPicture* renderThumbnail(int width, int height) override;
    bool hasMissingImages() override;
    void collectMissingImages(DynArray<AString>& list) override;

    ObjectXStyle* styleMember() const;
    const AString& description() const { return description_; }
    // Texts of more than 254 characters are refused.
    void setDescription(const char* text);
    bool needsUpdate() const { return needsUpdate_; }
    void setNeedsUpdate(bool on) { needsUpdate_ = on; }
    // Whether the thumbnail shows the style on the swatch scene's own object, or the scene as it is.
    bool useDefaultScene() const { return useDefaultScene_; }
    void setUseDefaultScene(bool on) { useDefaultScene_ = on; }

protected:
    void writeLeadLines(CommandIO* io) override;
    void finishRead() override;

private:
    static int readDescription(CommandIO* io, CommandEnabler* object);
    static int readUseDefaultScene(CommandIO* io, CommandEnabler* object);
    static int readNeedsUpdate(CommandIO* io, CommandEnabler* object);
    static void fillKeywords(NameTable& table);

    AString description_;
    bool needsUpdate_ = false;
    bool useDefaultScene_ = true;
};
