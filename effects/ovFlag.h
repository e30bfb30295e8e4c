// The cloth of a flag: a rectangular grid of particles joined by structural, bend and shear springs, built once
// from its settings and advanced by the solver. It supplies the solver's forces, placement, normals, pins and
// collision triangles.
//
// Particle (column c, row r) is particles[r * columns + c]; row 0 is the top edge, column 0 the left edge. The
// rest shape lies in the plane z = 0 of the flag's own frame, centred on its origin, with normals (0, 0, -1).
#pragma once

#include <cstdint>

#include "effects/ovSpringSystem.h"

class FlagUnit;

class ovFlag : public ovSpringSystem {
public:
    // The settings must outlive the flag.
    explicit ovFlag(FlagUnit& settings);

    NameTable* keywordTable() override;
    const char* className() const override { return "ovFlag"; }

    void applyFrame(int32_t frame, bool locksOnly) override;
    void computeForces(ovParticle& particle, int32_t frame) override;
    void updateNormals() override;
    bool mayCollide(int32_t a, int32_t b) const override;
    // Pins the particles of the settings' lock edge and points, saves the rest state and places the cloth.
    void applyLocks() override;

    // Pins one particle; positions outside the grid are ignored.
    void lockPoint(int32_t column, int32_t row);
    // Between the previous and the current step by the fraction (the fractional part of the flag frame).
    Vector3 interpolatedPosition(int32_t column, int32_t row, double fraction) const;
    const Vector3& normalAt(int32_t column, int32_t row) const { return particles[index(column, row)].normal; }
    int32_t index(int32_t column, int32_t row) const { return row * columns + column; }
    // Whether a cell with these corner normals splits along its main diagonal: the diagonal across which it is
    // folded more; ties go to the main diagonal.
    static bool splitsAlongMainDiagonal(const Vector3& n1, const Vector3& n2, const Vector3& n3, const Vector3& n4);
    // The direction (0, 0, -1) turned up by the elevation and round by the angle, in degrees.
    static Vector3 directionFromAngles(double angle, double elevation);

    int32_t widthWhole = 0;
    int32_t heightWhole = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t meshType = 0;
    FlagUnit* settings = nullptr;
    // Multiplies (frame - pre-roll) when a per-frame table entry is chosen.
    double tableFrameScale = 1.0;

private:
    void build();
    void buildParticles(double width, double height);
    void buildSprings(double dx, double dy);
    void buildCollisionTriangles();
    // Whether the cell whose top-left corner is (row, column) splits along its main diagonal.
    bool cellSplitsMainDiagonal(int32_t row, int32_t column) const;
    void lockEdgePoints();
};
