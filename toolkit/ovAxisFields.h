#pragma once

class ovEditField;
class ovWindow;

// The X, Y and Z number fields of a control that edits three components (a rotation, a scale):
// made in a column, each one `step` pixels below the previous, filled with whole numbers, read
// back as single-precision numbers, and walked by Tab and Shift+Tab. The owning control deletes
// them with itself.
class ovAxisFields {
public:
    static constexpr int kCount = 3;

    ovAxisFields() = default;
    ~ovAxisFields();
    ovAxisFields(const ovAxisFields&) = delete;
    ovAxisFields& operator=(const ovAxisFields&) = delete;

    // The fields notify the parent with the command id; a field that cannot be made throws.
    void make(ovWindow* parent, int command, int x, int y, int width, int height, int step);
    bool exist() const { return fields_[0] != nullptr; }
    ovEditField* field(int axis) const { return fields_[axis]; }
    // Each field shows "%d" of its value truncated toward zero.
    void write(const double values[kCount]);
    // Reads each field with "%f"; a field without a number keeps the value it is given.
    void read(double values[kCount]) const;
    void focusFirst();
    // Tab from outside enters at X, from X moves to Y, from Y to Z; false when it leaves the column.
    bool focusForward();
    bool focusBackward();
    void setEnabled(bool enabled);

private:
    int focused() const;

    ovEditField* fields_[kCount] = {};
};
