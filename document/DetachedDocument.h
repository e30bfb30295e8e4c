#pragma once

#include "document/VellCameraView.h"
#include "document/VellSceneManager.h"
#include "foundation/DynArray.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The open document while a project is read: its scenes and every setting a read may change.
struct VellSceneManager::DetachedDocument {
    SceneX* scene = nullptr;
    std::unique_ptr<SceneX> owned;
    std::unique_ptr<SceneX> lightBin;
    RenderSettingsRecord render;
    DocumentPreferences preferences;
    std::vector<std::unique_ptr<TextAttr>> textAttributes;
    TextVariableRows textVariables;
    int viewerMode = 0, viewerTool = 0, gradientEditorPos = 0;
    bool objectAxisMode = false, multiThreaded = false, advancedAnimation = false;
    OuterWindow outerWindow;
    VersionFields version;
    bool olderFormatLine = false;
    int dialog[4] = {};
    std::string lastFont;
    int32_t windPreset = 0;
    double wind[4] = {};
    uint32_t windSeed = 0;
    DynArray<int32_t> curveKeys;
    DynArray<double> curveValues;
    // The document's named camera views; deleted with the document unless they went back to the manager.
    DynArray<VellCameraView*> cameraViews;

    DetachedDocument() = default;
    DetachedDocument(const DetachedDocument&) = delete;
    DetachedDocument& operator=(const DetachedDocument&) = delete;
    ~DetachedDocument() {
        for (VellCameraView* view : cameraViews) delete view;
    }
};
