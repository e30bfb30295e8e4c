#pragma once

// The gradient editor's own pictures, compiled into the panels' library.
enum GradientEditorPicture : int {
    // What the preview draws the gradient over (176 x 142).
    kPreviewBackgroundPicture = 1133,
};

// Registers the editor's table; again does nothing.
void registerGradientEditorResources();
