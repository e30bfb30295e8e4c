#pragma once

#include <string>

class ShaderImage;

// The dialogs behind the shaders' editors, installed by the application at start-up: the parameter dialog of the
// procedural shaders and the image shader's file chooser, with the application's own test of a picture or movie
// file and what it does after a new image was chosen (the map of the current scene, its texture).
void installShaderEditors(bool (*isOpenable)(const char* path), void (*imageChosen)(ShaderImage& shader));

// The image file dialog for the image shader: true with a newly chosen path, false when the user chose nothing.
bool chooseShaderImageFile(void* parentWindow, const char* label, const char* currentPath, std::string& chosen);
