#pragma once

#include <string>

// Where animation presets live and the names they may take. A preset is one file (or a folder of preset files)
// under <documents>/Orvalis/<product> <major>/Animator Presets/<category>/, named by the preset itself.

// Why a name or path was refused, as the user reads it; empty when it was accepted.
struct PresetPathResult {
    std::string path;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};

// Whether the text may name a preset: not empty, no '/', '\', "..", control characters or leading '.', and
// short enough for one name of the file system with room for the temporary name a save makes beside it (223
// bytes at most). Sets the refusal text when it may not.
bool isAcceptablePresetName(const char* name, std::string* refusal);
// The "Animator Presets" folder; empty when the user has no documents folder. With create it is made.
std::string presetRootFolder(bool create);
// The category's folder below the root, made when asked; a category is one or more acceptable names joined by
// '/'. The refusal is set for a bad category or a missing documents folder.
PresetPathResult presetCategoryFolder(const char* category, bool create);
// The preset's path in the category, built only from acceptable names and checked to stay inside the folder.
PresetPathResult presetFilePath(const char* category, const char* name);
// A full path the panels pass back (an entry they listed): accepted only when it lies inside a category of the
// preset root, its last part is an acceptable name and no folder on the way is a symbolic link.
PresetPathResult checkedPresetPath(const char* fullPath);
// The path's last part.
std::string presetNameOfPath(const std::string& path);
