#include "app/VellObjectManager.h"

#include "scene/SceneX.h"
#include "text/TextBlock.h"
#include "panels/VellTextDialog.h"

VellObjectManager::VellObjectManager() = default;

VellObjectManager::~VellObjectManager() = default;

void VellObjectManager::resetSelectionState() {
    synchronised_ = false;
    selectionSnapshot_.construct(0, 10);
    currentObject_ = nullptr;
    currentStyle_ = nullptr;
}

void VellObjectManager::releaseRetainedTextScrap() {
    retainedTextScrap_.reset();
}
