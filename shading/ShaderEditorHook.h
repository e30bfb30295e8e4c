#pragma once

#include "shading/VellShaderParam.h"

class Shader;

// A procedural shader's modal parameter editor as the model sees it: the user interface installs the runner at
// start-up, as it does the colour picker. While the dialog runs it copies its controls into the rows and calls
// the shader's applyEditorRows after every change, so that previews follow; it answers whether it was
// accepted and leaves its final position in x and y. Without a runner every editor answers "cancelled".
struct ShaderEditorRequest {
    const char* title = "";
    int width = 0;
    int height = 0;
    // The left and top edges to open at (below -100: the dialog places itself), and where it was closed.
    int x = -10000;
    int y = -10000;
    Shader* shader = nullptr;
    VellShaderParamRows* rows = nullptr;
    void* parentWindow = nullptr;
    int role = 0;
};

using ShaderEditorRunner = bool (*)(ShaderEditorRequest& request);
void setShaderEditorRunner(ShaderEditorRunner runner);
bool runShaderEditor(ShaderEditorRequest& request);
