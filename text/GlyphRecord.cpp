// GlyphRecord: the hand-over from a font reader to the outline conversion: one character's contours and metrics.
#include "text/GlyphRecord.h"

namespace orvalis {

size_t GlyphRecord::pointCount() const {
    size_t total = 0;
    for (const GlyphContour& contour : contours) total += contour.size();
    return total;
}

} // namespace orvalis
