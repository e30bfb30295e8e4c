#pragma once

#include <string>

class ShaderImage;

// The image shader's picture chooser as the model sees it. The user interface installs the dialog, its test of
// whether a file opens as a picture or a movie, and what follows a new choice (the image map of the current
// scene and its texture); without a dialog the editor answers "cancelled".
struct ImageEditorServices {
    // The file dialog with the label, followed there by the current file's name, starting at the current path:
    // true with the chosen path, false when the user chose nothing.
    bool (*chooseFile)(void* parentWindow, const char* label, const char* currentPath, std::string& chosen) = nullptr;
    bool (*isOpenable)(const char* path) = nullptr;
    void (*imageChosen)(ShaderImage& shader) = nullptr;
};

void setImageEditorServices(const ImageEditorServices& services);
const ImageEditorServices& imageEditorServices();
