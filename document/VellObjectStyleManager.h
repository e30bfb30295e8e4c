#pragma once

#include "document/VellSwatchManager.h"

class Camera;
class ViewDisplayState;
class VellObjectStyle;
struct SwatchControl;

// The object-style library: one column of bins; the styles are kept members of the current scene.
class VellObjectStyleManager : public VellSwatchManager {
public:
    explicit VellObjectStyleManager(SwatchLibraries& libraries);

    const char* className() const override { return "VellObjectStyleManager"; }
    SceneX* libraryScene() override;
    VellStyle* makeEmptyRecord(SceneX* scene) override;
    SceneMember* kindMember(SceneX* scene, const char* name) override;
    SceneMember* readMemberOf(SceneX& scene) override;
    bool mergeLoaded(VellStyle& read, SceneX& readScene, const char* name, bool merge, int& matched) override;

    void markStyleForUpdate(const char* name);
    VellObjectStyle* findByText(const char* name);

    bool dropSwatch(SwatchControl& source, SwatchControl* target, bool share);
    // The point of both is in a view of width x height pixels, y counted from the bottom, as the view hands it on.
    // The style goes to the selected objects; false when the point hits an object that is not selected.
    bool applyToSelectionAt(const ViewDisplayState* view, VellStyle* record, int width, int height, int x, int y,
                            bool share, Camera* camera);
    // The style goes to the object under the point when it takes styles; a lathe object refuses with a message.
    void applyToObjectAt(const ViewDisplayState& view, VellStyle* record, int width, int height, int x, int y,
                         bool share, Camera* camera);

protected:
    void afterRemoving() override;
    void prepareExportScene() override;
    int answerClash(SceneMember* existing, SceneMember* incoming) override;
    void startImport() override;

private:
    int materialClashAnswer_ = 0;
};
