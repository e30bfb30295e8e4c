#pragma once

#include "document/VellMemberStyle.h"

class MaterialX;

// A material swatch; its material is a kept member of the current scene.
class VellMaterialStyle : public VellMemberStyle {
public:
    static const Traits kTraits;

    explicit VellMaterialStyle(SceneX* scene);
    VellMaterialStyle(SceneX* scene, VellMaterialStyle& source, const char* name, int mode,
                      MemberHandover handover = MemberHandover::kCopy);
    VellMaterialStyle(SceneX* scene, SceneMember* material, int mode);

    NameTable* keywordTable() override;
    VellStyle* copyOn(SceneX* scene, const char* name, int mode) override;
    VellStyle* takeOn(SceneX* scene, const char* name, int mode) override;
    ovPicture* renderThumbnail(int width, int height) override;
    bool hasMissingImages() override;
    void collectMissingImages(DynArray<AString>& list) override;

    MaterialX* material() const;
    int materialStyle() const;
    // With an undo step for the material first; the thumbnail is rendered again when next asked for.
    void setMaterialStyle(int style);
    // The given material takes this one's base colour, specular, transparency, reflectivity and bump amount.
    void copyBasicsTo(MaterialX& target) const;
    // The target's material takes the basics (an undo step first); the target takes a copy of the thumbnail.
    void applyTo(VellStyle& target);
};
