#pragma once

#include "document/VellMemberStyle.h"

class LightX;

// A light swatch; its light lives in the scene manager's light-bin scene.
class VellLightStyle : public VellMemberStyle {
public:
    static const Traits kTraits;

    explicit VellLightStyle(SceneX* scene);
    VellLightStyle(SceneX* scene, VellLightStyle& source, const char* name, int mode);
    VellLightStyle(SceneX* scene, SceneMember* light, int mode);

    NameTable* keywordTable() override;
    VellStyle* copyOn(SceneX* scene, const char* name, int mode) override;
    ovPicture* renderThumbnail(int width, int height) override;

    LightX* light() const;
    // The target's light takes this light's settings (an undo step first), keeping its own visibility; the target
    // takes a copy of the thumbnail either way.
    void applyTo(VellStyle& target);
};
