#pragma once

#include "document/VellSwatchManager.h"

class VellLightingStyle;
struct SwatchControl;

// The lighting-style library: one column of bins; the records' names live in the current scene.
class VellLightingStyleManager : public VellSwatchManager {
public:
    explicit VellLightingStyleManager(SwatchLibraries& libraries);

    const char* className() const override { return "VellLightingStyleManager"; }
    SceneX* libraryScene() override;
    VellStyle* makeEmptyRecord(SceneX* scene) override;
    bool mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) override;

    // A drag from one control to another (or a double click, without target): true when handled.
    bool dropSwatch(SwatchControl& source, SwatchControl* target);
    // The scene's lights take the settings of the style's lights of the same index, which first take the scene
    // lights' names. False (nothing applied) when the style has fewer lights than the scene.
    bool applyToScene(VellLightingStyle* style, SceneX* scene);

protected:
    bool mergesImportScene() const override { return false; }
    void placeImported(VellStyle& incoming, int rowOffset) override;
    void startImport() override;

private:
    // A copy of the record on the scene under a name no other record of the list holds.
    VellStyle* copyWithOwnName(VellStyle& record, SceneX* scene);
};
