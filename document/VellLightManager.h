#pragma once

#include "document/VellSwatchManager.h"

class LightX;
class VellLightStyle;
struct SwatchControl;

// The light library: five bins to a row; the lights live in the scene manager's light-bin scene.
class VellLightManager : public VellSwatchManager {
public:
    static constexpr int kColumns = 5;

    explicit VellLightManager(SwatchLibraries& libraries);

    const char* className() const override { return "VellLightManager"; }
    SceneX* libraryScene() override;
    VellStyle* makeEmptyRecord(SceneX* scene) override;
    SceneMember* kindMember(SceneX* scene, const char* name) override;
    SceneMember* readMemberOf(SceneX& scene) override;
    bool mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) override;

    // A swatch of a copy of the light in the light-bin scene, added at the bin.
    VellLightStyle* addLightSwatch(LightX* light, int row, int column);
    void clearList();
    bool dropSwatch(SwatchControl& source, SwatchControl* target);

protected:
    void removeOne(VellStyle* record, bool withFiles) override;
    void prepareExportScene() override;
};
