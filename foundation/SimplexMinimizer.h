#pragma once

#include <cstdint>

#include "foundation/DynArray.h"

// One corner of the simplex: its parameters and the objective's value there.
struct SimplexVertex {
    DynArray<float> parameters;
    float value = 0.0f;
};

// Reflection, expansion, contraction and shrink factors of a downhill-simplex step.
struct SimplexCoefficients {
    float reflection = 2.0f;
    float expansion = 2.0f;
    float contraction = 0.5f;
    float shrink = 0.5f;
};

// Minimises a function of n single-precision parameters without derivatives (the downhill simplex of Nelder
// and Mead). Each step reflects the worst vertex through the centroid of the others, then expands, contracts
// or shrinks the simplex toward its best vertex.
class SimplexMinimizer {
public:
    using Objective = float (*)(void* context, const DynArray<float>& parameters);

    // Vertex j < n is the start with steps[j] added to parameter j; vertex n is the start itself. The
    // context belongs to the caller and must outlive the minimiser.
    SimplexMinimizer(void* context, Objective objective, const DynArray<float>& start, const DynArray<float>& steps);

    // Steps until the relative spread of the values is at most the tolerance (or is no number) or maxSteps
    // have been made; null coefficients mean the defaults. Returns the number of steps.
    int run(float tolerance, int maxSteps, const SimplexCoefficients* coefficients);

    // |f(worst) - f(best)| x 2 / (|f(worst)| + |f(best)|).
    float spread() const;
    int32_t bestIndex() const { return best_; }
    const SimplexVertex& bestVertex() const { return vertices_[best_]; }
    const SimplexVertex& vertex(int32_t i) const { return vertices_[i]; }
    int32_t vertexCount() const { return vertexCount_; }

private:
    void evaluate(SimplexVertex& v);
    void findExtremes();
    void computeCentroid();
    // The per-parameter sums over all vertices, kept as vertices change, so that the centroid costs one pass
    // over the parameters instead of one over every vertex.
    void sumVertices();
    void replaceVertex(SimplexVertex& to, const SimplexVertex& from);
    // out = a x wa + b x wb, per parameter in single precision.
    void combine(SimplexVertex& out, const DynArray<float>& a, float wa, const DynArray<float>& b, float wb);
    void step(const SimplexCoefficients& k);

    DynArray<SimplexVertex> vertices_;
    DynArray<float> centroid_;
    DynArray<double> sums_;
    SimplexVertex reflected_, expanded_, contracted_;
    int32_t vertexCount_ = 0;
    int32_t dimension_ = 0;
    int32_t worst_ = 0, secondWorst_ = 0, best_ = 0;
    Objective objective_;
    void* context_;
};
