#pragma once

class VellStyle;

// One swatch control as a gesture reaches a library: its kind, the record it shows, its bin (or -1, -1 outside
// the bins), its command number and whether Alt was held when the drag began on it (the copy flag).
struct SwatchControl {
    enum Kind { kMaterial = 1, kObjectStyle = 3, kLightingStyle = 4, kLight = 5, kGradient = 6 };
    // The six docks of the Material Docks panel, the bins of the Material Swatches panel, and the one swatch
    // control of each editor.
    static constexpr int kFirstDockCommand = 10801;
    static constexpr int kDockCount = 6;
    static constexpr int kFirstBinCommand = 11200;
    static constexpr int kEditorCommand = 10800;

    int kind = kMaterial;
    VellStyle* record = nullptr;
    int row = -1;
    int column = -1;
    int command = 0;
    bool copyFlag = false;

    bool hasBin() const { return row >= 0 && column >= 0; }
    bool isDock() const { return command >= kFirstDockCommand && command < kFirstDockCommand + kDockCount; }
    int dockNumber() const { return command - kFirstDockCommand; }
    bool isEditor() const { return command == kEditorCommand; }
    bool isBinControl() const { return command >= kFirstBinCommand; }
};
