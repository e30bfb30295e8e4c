#pragma once

struct GradientEditorRequest;

// The gradient editor window behind the Gradient shader's editor, which the application installs with
// setGradientEditorRunner. It keeps what the editor remembers between openings in one object of its own, handed
// to the shader's editor operation as the remembered state.
bool runVellGradientEditor(GradientEditorRequest& request);
