#pragma once

#include "document/VellSwatchManager.h"

class Camera;
class MaterialX;
class Object;
class ViewDisplayState;
class VellMaterialStyle;
struct SwatchControl;

// The material library: five bins to a row; the materials are kept members of the current scene. Besides the
// binned swatches it holds hidden records for the materials the docks and the editor show.
class VellMaterialManager : public VellSwatchManager {
public:
    static constexpr int kColumns = 5;

    explicit VellMaterialManager(SwatchLibraries& libraries);

    const char* className() const override { return "VellMaterialManager"; }
    SceneX* libraryScene() override;
    VellStyle* makeEmptyRecord(SceneX* scene) override;
    SceneMember* kindMember(SceneX* scene, const char* name) override;
    SceneMember* readMemberOf(SceneX& scene) override;
    bool mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) override;

    VellMaterialStyle* addHiddenSwatch(MaterialX* material);
    VellMaterialStyle* findSwatchOfMaterial(MaterialX* material);
    // For a hidden record whose material nothing uses: asks whether to keep it in the bins. True when kept.
    bool offerToKeepMaterial(VellStyle* record);
    // The record, or a copy of it when the library already shows a binned record of its name and the user wants one.
    VellStyle* copyIfBinned(VellStyle* record);
    void selectUnusedSwatches();
    void refreshMaterialDocks();

    bool dropSwatch(SwatchControl& source, SwatchControl* target);
    // Applies the record's material to the part under the point of a view (y counted from the bottom of the
    // rectangle): to every selected object when the hit object is selected, else to the hit object.
    void dropOnView(const ViewDisplayState& view, VellStyle* record, int width, int height, int x, int y, bool share,
                    Camera* camera);
    // Each selected dock's material goes to the object's part of the dock's number.
    void applyDocksToObject(Object* object);

protected:
    void removeOne(VellStyle* record, bool withFiles) override;
    void afterRemoving() override;
    void prepareExportScene() override;
    int answerClash(SceneMember* existing, SceneMember* incoming) override;
    void beforeImportMerge(bool replaceAll) override;
    void afterImport() override;

private:
    // Whether a replacing import let go of the editor's material for the time of the merge.
    bool editorReleased_ = false;
};
