#pragma once

#include <memory>
#include <string>
#include <vector>

class VellPresetStyle;

// The user's named gradients: one preset file (".ogr") per gradient in a folder below the library root, in the
// order "Gradient List.idx" remembers. A library is what its folder holds; nothing here is built in.
constexpr const char* kGradientExtension = ".ogr";
constexpr const char* kGradientIndexName = "Gradient List.idx";
// The gradient editor's folder (made when a preset is first saved into it) and the gradient shader's.
constexpr const char* kEditorGradientFolder = "Huemarrow Gradients";
constexpr const char* kShaderGradientFolder = "Orvalis Gradients";
// The name a record is given before a read; still there after it, nothing valid was read.
constexpr const char* kNotLoadedName = "__notloaded";

using GradientPresetList = std::vector<std::unique_ptr<VellPresetStyle>>;

// The folder's path below the library root; empty without a data folder or for a folder name that is not plain.
std::string gradientFolderPath(const char* folder);
// Reads the name's preset file of the folder into the record: 0, -1 when the file is missing or unreadable or
// holds no name, or the failing command's code.
int loadGradientPreset(const char* folder, const char* name, VellPresetStyle& preset);
// Writes the preset's file (with a record and a name) and, with writeIndex and a list, the index of the list's
// names. A failed write reports itself and leaves the file it would replace whole. 0, 1 when a file cannot be
// created (or the name is not a plain file name), -1 when the record cannot write itself.
int saveGradientPreset(const char* folder, const char* name, VellPresetStyle* preset, bool writeIndex,
                       const GradientPresetList* list);
// The folder's presets with gradients as data, index names first, then the folder's other preset files; those
// that do not load are left out.
void loadGradientLibrary(const char* folder, GradientPresetList& presets);
