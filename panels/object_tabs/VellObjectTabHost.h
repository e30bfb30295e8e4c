#pragma once

#include "foundation/DynArray.h"

class Object;
class SceneX;
class TextBlock;

// What the object tab pages ask of the program around them: the object manager's current object and selection,
// its Stats, Reload, Replace and text editing, the set-up window frame and the other panels they refresh.
class VellObjectTabHost {
public:
    virtual ~VellObjectTabHost() = default;

    // ---- the model
    virtual SceneX* scene() = 0;
    virtual Object* currentObject() = 0;
    // The selected objects as the object manager walks them.
    virtual void selectedObjects(DynArray<Object*>& out) = 0;
    virtual void syncSelection() = 0;
    // The name and extension of the file the current object came from, into 260 bytes; false when none.
    virtual bool sourceFileName(char* out) = 0;

    // ---- the set-up window frame, disabled while a page's modal window runs
    virtual bool isFrameEnabled() = 0;
    virtual void setFrameEnabled(bool on) = 0;

    // ---- the object manager's commands; each says what it has to say itself
    // The "Object Stats" viewer of the current object, run modally.
    virtual void showObjectStats() = 0;
    virtual void reloadSelectedObjects() = 0;
    virtual void replaceCurrentObject() = 0;
    // The 3D Text window on the block.
    virtual void editTextBlock(TextBlock* block) = 0;

    // ---- the other panels, each when open
    virtual void refreshPreview() = 0;
    virtual void refreshObjectControls() = 0;
    // The Animation Timeline at the current frame.
    virtual void refreshTimeline() = 0;
    virtual void refreshMaterialDocks() = 0;
};
