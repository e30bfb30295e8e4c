#pragma once

class GradientUnit;

// The gradient editor window as the model sees it, installed by the user interface at start-up. It edits a
// working copy of the gradient, opens at the position where the last one was closed and leaves its final position
// there, and keeps its own state between openings (its list state, scroll position and last stops), which the
// model only carries. It answers whether it was accepted; without an editor every request answers "cancelled".
struct GradientEditorRequest {
    const char* title = "Gradient Editor";
    int width = 544;
    int height = 687;
    int x = 300;
    int y = 100;
    GradientUnit* workingCopy = nullptr;
    const char* libraryFolder = "Orvalis Gradients";
    int option = 0;
    void* parentWindow = nullptr;
    void* rememberedState = nullptr;
};

using GradientEditorRunner = bool (*)(GradientEditorRequest& request);
void setGradientEditorRunner(GradientEditorRunner runner);
bool runGradientEditor(GradientEditorRequest& request);
