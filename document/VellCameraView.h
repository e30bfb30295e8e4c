#pragma once

#include "foundation/CommandEnabler.h"
#include "foundation/Vector3.h"

class Camera;
class VellCameraManager;

// A named snapshot of a camera's placement and lens. The first view of the camera manager's list is the running
// record of the scene camera ("##VellCurrentCameraView##"); the others are the views the user saved. The project
// file holds one block per view; a block's "Name" line puts its view in the manager's list.
class VellCameraView : public CommandEnabler {
public:
    static constexpr int kNameSize = 256;
    // Eleven characters and the terminating zero.
    static constexpr int kLensTypeSize = 12;
    static constexpr const char* kDefaultName = "tempname";

    // With a camera, the view captures it at once.
    VellCameraView(VellCameraManager* manager, Camera* camera, const char* name);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellCameraView"; }

    const char* name() const { return name_; }
    void setName(const char* name);
    const char* lensType() const { return lensType_; }
    // Longer texts are cut to eleven characters.
    void setLensType(const char* text);

    // Copies the camera's placement and lens into the view, and puts them back.
    void capture(const Camera& camera);
    void applyTo(Camera& camera) const;

    VellCameraManager* manager() const { return manager_; }

    Vector3 eye{0.0, 0.0, 100.0};
    Vector3 target;
    double distance = 100.0;
    double tumbleLeftRight = 0.0;
    double tumbleUpDown = 0.0;
    double roll = 0.0;
    double orthoWidth = 400.0;

private:
    VellCameraManager* manager_;
    char name_[kNameSize] = {};
    char lensType_[kLensTypeSize] = "3";
};
