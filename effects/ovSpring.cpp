// The cloth's distance constraint: stretch and compression limits with a buckling push.
#include "effects/ovSpring.h"

#include <cmath>

#include "foundation/NameTable.h"

namespace {

// A spring compressed by more than this many tolerances pushes its ends out of the cloth's plane, so that a
// squeezed cloth folds instead of crumpling in place.
constexpr double kBucklingTolerances = 4.0;
// Push per unit of compression beyond the tolerance: rest length 10, tolerance 1 and length 5 give
// 0.005 * (10 - 1 - 5) = 0.02.
constexpr double kBucklingPush = 0.005;

void fillSpringKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

ovSpring::ovSpring(const DynArray<ovParticle>& particles, int32_t first, int32_t second, double toleranceIn,
                   double restLengthIn)
    : a(first), b(second), restLength(restLengthIn), tolerance(toleranceIn) {
    // Measured once, here, so later movement of the particles does not change it.
    if (restLength == 0.0) restLength = (particles[second].position - particles[first].position).length();
}

bool ovSpring::satisfy(DynArray<ovParticle>& particles, double timeStep) const {
    // The time step only switches the constraint off at 0; its size does not scale the correction.
    if (timeStep == 0.0) return false;
    ovParticle& first = particles[a];
    ovParticle& second = particles[b];
    const Vector3 d = second.position - first.position;
    const double length = d.length();
    double target = 0;
    double push = 0;
    if (length > restLength + tolerance) {
        target = restLength + tolerance;
    } else if (length < restLength - tolerance) {
        target = restLength - tolerance;
        if (length < restLength - kBucklingTolerances * tolerance)
            push = kBucklingPush * (restLength - tolerance - length);
    } else {
        return false;
    }
    // Two ends at the same point give no direction to move along, and the next line would divide
    // by zero.
    if (length == 0.0) return false;
    // Half the excess, along the line from first to second. Rest length 10, tolerance 1 and length
    // 13 give a target of 11, so each end moves 1 inwards. Under compression the sign turns and
    // the ends move apart.
    const Vector3 correction = d * (0.5 * (length - target) / length);
    if (first.locked && second.locked) return true;
    if (first.locked) {
        // The pinned end stays, so the free one takes both halves of the correction and of the
        // push.
        second.position -= correction * 2.0;
        if (push != 0.0) second.position += second.normal * (2.0 * push);
    } else if (second.locked) {
        first.position += correction * 2.0;
        if (push != 0.0) first.position += first.normal * (2.0 * push);
    } else {
        first.position += correction;
        second.position -= correction;
        if (push != 0.0) {
            first.position += first.normal * push;
            second.position += second.normal * push;
        }
    }
    return true;
}

NameTable* ovSpring::keywordTable() {
    static KeywordTable keywords(fillSpringKeywords);
    return keywords.table();
}
