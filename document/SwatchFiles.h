#pragma once

#include "foundation/FilePath.h"

#include <string>
#include <vector>

// The swatch libraries on disk: under "Orvalis Swatches" in the product's data folder
// ($XDG_DATA_HOME/Orvalis/<product> <major version>), one folder per kind with one file per swatch named by the
// swatch's name and the kind's extension, and the kind's index file listing the names in bin order.
enum SwatchKind { kSwatchMaterial = 1, kSwatchObjectStyle = 2, kSwatchLight = 3, kSwatchLightingStyle = 4 };

constexpr const char* kSwatchRootFolder = "Orvalis Swatches";
// Index lines longer than a name are cut to one.
constexpr int kLongestIndexLine = 255;

// The folder the user's libraries live in ($XDG_DATA_HOME/Orvalis/<product> <major version>), or empty without a
// data folder. Not created.
std::string libraryRootPath();
// Makes the folder and the folders above it that are missing.
void createFolderPath(const std::string& path);

// The kind's folder name ("Material Swatches"), extension (".ovm") and index file name
// ("_Material Swatches.idx"); null for a number that is no kind.
const char* swatchFolderName(int kind);
const char* swatchExtension(int kind);
const char* swatchIndexName(int kind);

// Whether the name can be a swatch's file name: not empty, at most 255 characters, and left as it is by the
// cleaning of member names, so that it never names another folder ('/', "..", a leading '.').
bool isLegalSwatchFileName(const char* name);

// The kind's folder, created (with the folders above it) when create is set; empty for an unknown kind or
// without a data folder.
FilePath& swatchKindFolder(FilePath& out, int kind, bool create);
// The path of the swatch file of that kind and name; empty for an unknown kind, a name that is not a legal file
// name, or without a data folder. Nothing is created.
FilePath& swatchFilePath(FilePath& out, int kind, const char* name);
// The kind's index file; empty as above.
FilePath& swatchIndexPath(FilePath& out, int kind);
// Whether the swatch file opens for reading.
bool swatchFileExists(int kind, const char* name);

// The names of the kind's library in order: the index's lines (at most 255 characters, empty lines skipped),
// then the files of the folder the index misses ("." files, the index and other extensions left out), in the
// folder's order. Names that are no legal file name are left out.
void readLibraryIndex(int kind, std::vector<std::string>& names);
// The same listing for any library folder, its index file name and its files' extension.
void readFolderIndex(const char* folder, const char* indexName, const char* extension, std::vector<std::string>& names);

// Replaces the file with the bytes unless it already holds exactly them; the old file stays whole when the write
// fails. 0 (written or unchanged), or -1.
int replaceFileIfChanged(const char* path, const std::string& bytes);
