#pragma once

#include <string>

class VellFrameManager;
class VellPrefs;

// Where the restore of factory files takes its copies from and puts them: the shipped folder, and the places the
// program reads each library and file from.
struct FactoryFileTargets {
    std::string factory;
    // Holds "Orvalis Swatches", "Orvalis Environments", "Orvalis Maps" and "Orvalis Gradients".
    std::string libraryRoot;
    std::string presetFolder;
    std::string customEdgeFolder;
    std::string prefsFile;
    std::string workspaceFiles[3];
};

// What a restore puts back; anything left clear is only created where it is missing.
struct FactoryRestoreChoice {
    bool swatches = false;
    bool workspaces = false;
    bool animationPresets = false;
    bool gradientPresets = false;
    bool userPreferences = false;
};

// The program's own places (either manager may be null: its files are then left out).
FactoryFileTargets programFactoryTargets(const VellPrefs* prefs, const VellFrameManager* frames);

// Replaces each chosen library folder by the factory's (the old one goes to the trash first) and creates the others
// where they are missing; the workspace files and the preferences file are copied when chosen or missing. A
// factory copy that does not exist leaves its target as it is.
void restoreFactoryCopies(const FactoryFileTargets& targets, const FactoryRestoreChoice& choice);
