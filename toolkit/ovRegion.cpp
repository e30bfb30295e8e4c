// ovRegion: a polygon region (alternate filling) over a list of points.
#include "toolkit/ovRegion.h"

#include <vector>

#include "platform/win/WinGdi.h"
#include "toolkit/ovPoint.h"

ovRegion::ovRegion(const ovPoint* points, int count) {
    std::vector<POINT> corners(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) points[i].toPOINT(&corners[i]);
    handle_ = CreatePolygonRgn(corners.data(), count, ALTERNATE);
}

ovRegion::~ovRegion() {
    if (handle_) DeleteObject(handle_);
}
