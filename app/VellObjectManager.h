#pragma once

#include <memory>

#include "foundation/DynArray.h"

class Object;
class ObjectXStyle;
class TextBlock;
class VellTextDialog;

// Creates, converts, selects and deletes the objects of the current scene for the panels, the menu commands and
// the document code. It owns no scene data: everything it touches lives in the scene manager's document scene.
// It keeps only the current object the object panels edit, that object's style, and the snapshots through
// which it notices selection changes. The application makes one in its initialisation and owns it.
class VellObjectManager {
public:
    VellObjectManager();
    virtual ~VellObjectManager();
    VellObjectManager(const VellObjectManager&) = delete;
    VellObjectManager& operator=(const VellObjectManager&) = delete;

    // ---- state
    // Forgets the synchronised selection and the current object; after a scene was read or cleared.
    void resetSelectionState();
    // Deletes the 3D Text editor's retained scrap; when the scene closes.
    void releaseRetainedTextScrap();
    // Called after a scene document was read; nothing to do.
    int sceneLoadedHook() { return 0; }

    Object* currentObject() const { return currentObject_; }
    ObjectXStyle* currentStyle() const { return currentStyle_; }
    TextBlock* retainedTextScrap() const { return retainedTextScrap_.get(); }

    // ---- selection, iterators and synchronisation

    // ---- creation commands, duplication and deletion

    // ---- style, material, transform and conversion edits

    // ---- 3D text objects and text commands

    // ---- objects from files

private:
    bool synchronised_ = false;
    DynArray<Object*> syncedSelection_{0, 10};
    Object* syncedObject_ = nullptr;
    ObjectXStyle* syncedStyle_ = nullptr;
    Object* currentObject_ = nullptr;
    ObjectXStyle* currentStyle_ = nullptr;
    DynArray<Object*> selectionSnapshot_{0, 10};
    std::unique_ptr<VellTextDialog> textWindow_;
    std::unique_ptr<TextBlock> retainedTextScrap_;
};
