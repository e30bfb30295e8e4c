// UnifiedVertex: one polygon corner as an index triple into a mesh's positions.
#include "geometry/UnifiedVertex.h"

namespace {

int order(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int UnifiedVertex::compare(const Comparable& other) const {
    const UnifiedVertex& o = static_cast<const UnifiedVertex&>(other);
    if (const int byPosition = order(position, o.position)) return byPosition;
    if (const int byTexCoord = order(texCoord, o.texCoord)) return byTexCoord;
    return order(normal, o.normal);
}
