#pragma once
// What the display builders ask of the object whose mesh they build: its material stacks (selector 1) and the
// styles their materials draw in. The scene's objects answer through their material-stack list.

class DisplayMaterials {
public:
    // Material styles the builders care about.
    static constexpr int kCartoon = 2;
    static constexpr int kWireframe = 5;
    static constexpr int kHiddenLine = 6;

    // Number of material stacks the object holds.
    virtual int materialStackCount() = 0;
    // Whether the stack of the material index exists (made on demand for indices 0 to 5) and an enabled item
    // of it has a material of the style.
    virtual bool materialUsesStyle(int materialIndex, int style) = 0;

protected:
    ~DisplayMaterials() = default;
};
