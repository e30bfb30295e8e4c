// The cloth's point mass and its copy rule.
#include "effects/ovParticle.h"

#include "foundation/NameTable.h"

namespace {

// Gives a cloth's point mass its starting state, at rest because both positions are the same, and
// copies that state field by field.
void fillParticleKeywords(NameTable& table) {
    CommandEnabler::registerKeywordIn(table, "end", CommandEnabler::handleEnd);
}

} // namespace

// A mass of 0 stores an inverse mass of 0 instead of dividing by zero; a mass of 4 stores 0.25.
ovParticle::ovParticle(const Vector3& at, double massIn)
    : position(at), previousPosition(at), mass(massIn), inverseMass(massIn != 0.0 ? 1.0 / massIn : 0.0) {}

// A state field added to the class must be added here too, or a restored checkpoint loses it.
ovParticle& ovParticle::operator=(const ovParticle& other) {
    position = other.position;
    previousPosition = other.previousPosition;
    stepStartPosition = other.stepStartPosition;
    mass = other.mass;
    normal = other.normal;
    inverseMass = other.inverseMass;
    windAcceleration = other.windAcceleration;
    gravityAcceleration = other.gravityAcceleration;
    return *this;
}

NameTable* ovParticle::keywordTable() {
    static KeywordTable keywords(fillParticleKeywords);
    return keywords.table();
}
