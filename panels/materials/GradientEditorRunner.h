#pragma once

#include <functional>

struct GradientEditorRequest;

// The gradient editor window behind the Gradient shader's editor, which the application installs with
// setGradientEditorRunner. It keeps what the editor remembers between openings in one object of its own, handed
// to the shader's editor operation as the remembered state.
bool runVellGradientEditor(GradientEditorRequest& request);

// The help window the editor's "?" button shows, which the application installs; none: the button shows nothing.
void setGradientEditorHelp(std::function<void()> showHelp);
