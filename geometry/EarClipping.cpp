// Ear clipping of simple polygons.
#include "geometry/EarClipping.h"

#include <cstddef>
#include <utility>

namespace {

double turn(const Point2D& a, const Point2D& b, const Point2D& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether p lies inside the triangle a, b, c (turning counter-clockwise) or on its edges.
bool insideOrOn(const Point2D& p, const Point2D& a, const Point2D& b, const Point2D& c) {
    return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

bool samePoint(const Point2D& a, const Point2D& b) {
    return a.x == b.x && a.y == b.y;
}

class EarClipper {
public:
    EarClipper(const std::vector<Point2D>& corners, double orientation) : corners_(corners), sign_(orientation) {}

    void clip(std::vector<int> ring, std::vector<std::array<int, 3>>& out) {
        size_t at = 0;
        size_t tried = 0;
        while (ring.size() > 3) {
            const size_t n = ring.size();
            at %= n;
            if (isEar(ring, at)) {
                out.push_back({ring[(at + n - 1) % n], ring[at], ring[(at + 1) % n]});
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
                tried = 0;
                // The neighbour before the clipped corner may have become an ear.
                at = at == 0 ? 0 : at - 1;
                continue;
            }
            ++at;
            if (++tried >= n) {
                fanRest(ring, out);
                return;
            }
        }
        if (ring.size() == 3) fanRest(ring, out);
    }

private:
    double signedTurn(int a, int b, int c) const { return sign_ * turn(corners_[a], corners_[b], corners_[c]); }

    bool isEar(const std::vector<int>& ring, size_t at) const {
        const size_t n = ring.size();
        const int a = ring[(at + n - 1) % n], b = ring[at], c = ring[(at + 1) % n];
        if (!(signedTurn(a, b, c) > 0)) return false;
        Point2D pa = corners_[a], pb = corners_[b], pc = corners_[c];
        if (sign_ < 0) std::swap(pa, pc);
        for (size_t k = 0; k < n; ++k) {
            const int other = ring[k];
            if (other == a || other == b || other == c) continue;
            const Point2D& p = corners_[other];
            if (samePoint(p, pa) || samePoint(p, pb) || samePoint(p, pc)) continue;
            if (insideOrOn(p, pa, pb, pc)) return false;
        }
        return true;
    }

    // What is left when no ear can be found crosses itself: it becomes the fan from its first corner, as the
    // polygon's own corner order draws it, without the pieces that have no area.
    void fanRest(std::vector<int>& ring, std::vector<std::array<int, 3>>& out) const {
        for (size_t k = 1; k + 1 < ring.size(); ++k)
            if (turn(corners_[ring[0]], corners_[ring[k]], corners_[ring[k + 1]]) != 0)
                out.push_back({ring[0], ring[k], ring[k + 1]});
        ring.clear();
    }

    const std::vector<Point2D>& corners_;
    double sign_;
};

} // namespace

std::vector<std::array<int, 3>> clipEars(const std::vector<Point2D>& corners) {
    std::vector<int> ring;
    for (int i = 0; i < static_cast<int>(corners.size()); ++i)
        if (ring.empty() || !samePoint(corners[ring.back()], corners[i])) ring.push_back(i);
    while (ring.size() > 1 && samePoint(corners[ring.front()], corners[ring.back()])) ring.pop_back();
    std::vector<std::array<int, 3>> out;
    if (ring.size() < 3) return out;
    double area = 0;
    for (size_t k = 0; k < ring.size(); ++k) {
        const Point2D& a = corners[ring[k]];
        const Point2D& b = corners[ring[(k + 1) % ring.size()]];
        area += a.x * b.y - b.x * a.y;
    }
    out.reserve(ring.size() - 2);
    // Without net area (a line, or a bow tie whose halves cancel) no corner is an ear: the fan is all there is.
    EarClipper(corners, area > 0 ? 1.0 : (area < 0 ? -1.0 : 0.0)).clip(std::move(ring), out);
    return out;
}
