// SimplexMinimizer: minimises a function of n single-precision parameters without derivatives.
#include "foundation/SimplexMinimizer.h"

#include <cmath>
#include <initializer_list>

SimplexMinimizer::SimplexMinimizer(void* context, Objective objective, const DynArray<float>& start,
                                   const DynArray<float>& steps)
    : dimension_(start.count()), objective_(objective), context_(context) {
    vertexCount_ = dimension_ + 1;
    vertices_.setCount(vertexCount_);
    for (int32_t j = 0; j < vertexCount_; ++j) {
        SimplexVertex& v = vertices_[j];
        v.parameters = start;
        if (j < dimension_) v.parameters[j] += steps[j];
        evaluate(v);
    }
    centroid_.setCount(dimension_);
    sumVertices();
    for (SimplexVertex* w : {&reflected_, &expanded_, &contracted_}) w->parameters.setCount(dimension_);
    findExtremes();
    computeCentroid();
}

void SimplexMinimizer::evaluate(SimplexVertex& v) {
    v.value = objective_(context_, v.parameters);
}

namespace {
// Copies in place: the arrays have the same count, so no block moves.
void copyVertex(SimplexVertex& to, const SimplexVertex& from) {
    for (int32_t j = 0; j < from.parameters.count(); ++j) to.parameters[j] = from.parameters[j];
    to.value = from.value;
}
} // namespace

void SimplexMinimizer::findExtremes() {
    worst_ = 0;
    best_ = 0;
    for (int32_t i = 1; i < vertexCount_; ++i) {
        if (vertices_[i].value > vertices_[worst_].value) worst_ = i;
        if (vertices_[i].value < vertices_[best_].value) best_ = i;
    }
    secondWorst_ = best_;
    for (int32_t i = 0; i < vertexCount_; ++i)
        if (i != worst_ && vertices_[i].value > vertices_[secondWorst_].value) secondWorst_ = i;
}

void SimplexMinimizer::sumVertices() {
    sums_.setCount(dimension_);
    for (int32_t j = 0; j < dimension_; ++j) {
        double sum = 0.0;
        for (int32_t i = 0; i < vertexCount_; ++i) sum += vertices_[i].parameters[j];
        sums_[j] = sum;
    }
}

void SimplexMinimizer::replaceVertex(SimplexVertex& to, const SimplexVertex& from) {
    for (int32_t j = 0; j < dimension_; ++j) sums_[j] += double(from.parameters[j]) - double(to.parameters[j]);
    copyVertex(to, from);
}

// The centroid of the face opposite the worst vertex. Taking the worst vertex into the mean would shorten
// every reflection to a third of its length (in one dimension it lands on the best vertex) and the simplex
// collapses long before it reaches a minimum.
void SimplexMinimizer::computeCentroid() {
    const double scale = 1.0 / static_cast<double>(dimension_ > 0 ? dimension_ : 1);
    const SimplexVertex& worst = vertices_[worst_];
    for (int32_t j = 0; j < dimension_; ++j)
        centroid_[j] = static_cast<float>((sums_[j] - double(worst.parameters[j])) * scale);
}

float SimplexMinimizer::spread() const {
    float fw = vertices_[worst_].value;
    float fb = vertices_[best_].value;
    return std::fabs(fw - fb) * 2.0f / (std::fabs(fw) + std::fabs(fb));
}

void SimplexMinimizer::combine(SimplexVertex& out, const DynArray<float>& a, float wa, const DynArray<float>& b,
                               float wb) {
    for (int32_t j = 0; j < dimension_; ++j) out.parameters[j] = wa * a[j] + wb * b[j];
    evaluate(out);
}

void SimplexMinimizer::step(const SimplexCoefficients& k) {
    SimplexVertex& w = vertices_[worst_];
    const float fb = vertices_[best_].value;
    const float fs = vertices_[secondWorst_].value;
    combine(reflected_, w.parameters, 1.0f - k.reflection, centroid_, k.reflection);
    if (reflected_.value < fb) {
        combine(expanded_, reflected_.parameters, k.expansion, centroid_, 1.0f - k.expansion);
        replaceVertex(w, expanded_.value < reflected_.value ? expanded_ : reflected_);
    } else if (reflected_.value >= fs) {
        combine(contracted_, reflected_.parameters, 1.0f - k.contraction, centroid_, k.contraction);
        if (contracted_.value < reflected_.value && contracted_.value < fs) {
            replaceVertex(w, contracted_);
        } else {
            const SimplexVertex& best = vertices_[best_];
            for (int32_t i = 0; i < vertexCount_; ++i) {
                if (i == best_) continue;
                SimplexVertex& v = vertices_[i];
                for (int32_t j = 0; j < dimension_; ++j)
                    v.parameters[j] = best.parameters[j] + k.shrink * (v.parameters[j] - best.parameters[j]);
                evaluate(v);
            }
            sumVertices();
        }
    } else {
        replaceVertex(w, reflected_);
    }
    findExtremes();
    computeCentroid();
}

int SimplexMinimizer::run(float tolerance, int maxSteps, const SimplexCoefficients* coefficients) {
    const SimplexCoefficients k = coefficients ? *coefficients : SimplexCoefficients();
    int steps = 0;
    // A spread that is no number (both values 0) ends the run as well. Near a minimum of zero (a fit through
    // collinear samples) the values stall at rounding size and their relative spread never falls; a run whose
    // best value has not improved for this many steps has shrunk its simplex to nothing and ends too.
    const int stallLimit = 100 * (dimension_ + 1);
    float bestSoFar = vertices_[best_].value;
    int stalled = 0;
    auto converged = [&] { return !(spread() > tolerance) || stalled >= stallLimit; };
    while (steps < maxSteps && !converged()) {
        step(k);
        ++steps;
        if (vertices_[best_].value < bestSoFar) {
            bestSoFar = vertices_[best_].value;
            stalled = 0;
        } else {
            ++stalled;
        }
    }
    return steps;
}
