#pragma once

#include <functional>
#include <vector>

class MaterialX;
class ObjectScrap;
class SceneMaterial;
class VellMaterialPanelUIState;
class SceneX;
class SwatchLibraries;
class Transform;
class ovWindow;

// What the Material Editor, its channel rows and their layer blocks reach beyond themselves. The application fills
// it; each call may be empty (tests, a program without the neighbouring panels or dialogs), and an empty call does
// nothing.
struct MaterialEditorContext {
    // The document's swatch libraries (the material manager, the scene manager's library files); none: no edits.
    SwatchLibraries* libraries = nullptr;
    // The material part of the object clipboard: copied layer stacks, layers and shaders.
    ObjectScrap* scrap = nullptr;
    // The open panel of a kind hears that its selection changed, with the panel's own level.
    std::function<void(int panelKind, int level)> tellPanel;
    // The warning beep of a command with nothing to do.
    std::function<void()> beep;
    // The numbers of the active layer maps (filled by the effect plug-in; empty in the application).
    std::function<std::vector<int>()> activeLayerMaps;
    // The transform dialog of a layer's shader (which 1 RGB, 2 Alpha): edits the transform in place, tells the
    // owner of live changes with the command which; true when confirmed.
    std::function<bool(Transform& transform, ovWindow* owner, int which)> editTransform;
    // While that dialog is open: its transform as the user has it now, in the shader's units; false without one.
    std::function<bool(Transform& out)> readOpenTransform;
    // The options dialog of a material style (Wireframe, Hidden Line, Fresnel) and the "Preview Texture" dialog;
    // the second answers whether the setting changed.
    std::function<void(MaterialX& material, int materialStyle)> openStyleOptions;
    std::function<bool(MaterialX& material)> openPreviewTexture;
    // Removes a cached shader texture of the material from the texture cache.
    std::function<void(MaterialX& material)> releaseShaderTextures;
    // The editor's interface-state record as the workspace or project last gave it (its material is shown again
    // when the swatch records were replaced under the editor); none: a new material is started instead.
    std::function<const VellMaterialPanelUIState*()> savedState;
    // The library's files are written in the idle pass; this asks for that pass to come.
    std::function<void()> requestIdle;
    // The object-style bin, when open, draws anew the swatches of the styles that use the material.
    std::function<void(const SceneMaterial& material)> refreshStyleSwatchesUsing;

    void tell(int panelKind, int level) const {
        if (tellPanel) tellPanel(panelKind, level);
    }
    void warn() const {
        if (beep) beep();
    }
};
