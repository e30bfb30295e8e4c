#pragma once

#include "foundation/FilePath.h"

// The swatch libraries on disk: one folder per kind under "Orvalis Swatches" in the product's library folder, one
// file per swatch named by the swatch's name and the kind's extension.
enum SwatchKind { kSwatchMaterial = 1, kSwatchObjectStyle = 2, kSwatchLight = 3, kSwatchLightingStyle = 4 };

constexpr const char* kSwatchRootFolder = "Orvalis Swatches";

// The kind's folder name ("Material Swatches") and extension (".ovm"); null for a number that is no kind.
const char* swatchFolderName(int kind);
const char* swatchExtension(int kind);

// The path of the swatch file of that kind and name; empty for an unknown kind, a name that is not a legal file
// name (it would name another folder), or without a library folder. Nothing is created.
FilePath& swatchFilePath(FilePath& out, int kind, const char* name);
// Whether the swatch file opens for reading.
bool swatchFileExists(int kind, const char* name);
