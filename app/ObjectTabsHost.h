#pragma once

#include "panels/object_tabs/VellObjectTabHost.h"

class OrvalisApp;

// The object tab pages' view of the application: the object manager's current object, selection and commands,
// the set-up window frame and the open panels.
class ObjectTabsHost : public VellObjectTabHost {
public:
    explicit ObjectTabsHost(OrvalisApp& app) : app_(app) {}

    SceneX* scene() override;
    Object* currentObject() override;
    void selectedObjects(DynArray<Object*>& out) override;
    void syncSelection() override;
    bool sourceFileName(char* out) override;

    bool isFrameEnabled() override;
    void setFrameEnabled(bool on) override;

    void showObjectStats() override;
    void reloadSelectedObjects() override;
    void replaceCurrentObject() override;
    void editTextBlock(TextBlock* block) override;

    void refreshPreview() override;
    void refreshObjectControls() override;
    void refreshTimeline() override;
    void refreshMaterialDocks() override;

private:
    OrvalisApp& app_;
};
