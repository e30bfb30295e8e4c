// The motion path's geometry: the style values over the launch slots, their random permutations, the bow
// profile of one slot and the points of the path.
#include "animation/AnimPath.h"

#include <cmath>

#include "animation/AnimPathAction.h"
#include "foundation/SeededRandom.h"

namespace {

// The bow's handle turn is worked in the single-precision degree factor the stored profiles were made with.
constexpr double kBowRadiansPerDegree = 0.01745329278;
// The turn of the handle at amount 0: sin of it is -0.25, which puts the inner points on the chord.
constexpr double kStraightHandleDegrees = -14.47751218403955;
// Used for the overshoot and path turns, while applyBow has its own, rounded factor. Folding the
// two into one would shift the bows slightly.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

double single(double value) {
    return static_cast<double>(static_cast<float>(value));
}

Point2D turnAbout(const Point2D& p, const Point2D& centre, double degrees) {
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a), s = std::sin(a);
    const double x = p.x - centre.x, y = p.y - centre.y;
    return {centre.x + x * c - y * s, centre.y + x * s + y * c};
}

// A turn about the x axis (the line of travel in path coordinates), its cosine and sine worked out once.
struct TurnAboutX {
    double c, s;
    explicit TurnAboutX(double degrees)
        : c(std::cos(degrees * kRadiansPerDegree)), s(std::sin(degrees * kRadiansPerDegree)) {}
    TurnAboutX(double cIn, double sIn) : c(cIn), s(sIn) {}
    TurnAboutX reversed() const { return {c, -s}; }
    Vector3 operator()(const Vector3& v) const { return {v.x, v.y * c - v.z * s, v.y * s + v.z * c}; }
};

void drawPermutation(DynArray<int>& order, int32_t seed, int count) {
    order.setCount(0);
    for (int i = 0; i < count; ++i) order.append(i);
    SeededRandomChain chain;
    seededRandom(seed + 1, chain);
    for (int i = 1; i < count; ++i) {
        // With a random number below 1, k runs from 0 to i: at i = 3 a draw of 0.6 gives 2.4, so k
        // is 2 and entries 3 and 1 swap.
        const int k = static_cast<int>(seededRandom(0, chain) * (i + 1));
        if (k != 0) std::swap(order[i], order[i - k]);
    }
}

} // namespace

double AnimPath::styleValue(int style, int slot, int count, double a, double b, const DynArray<int>& permutation) {
    // Also keeps the divisor count - 1 below from being 0.
    if (count <= 1 || slot < 0) return a;
    switch (style) {
    // From 0 to 100 over 5 slots, slot 1 gives 25; Reverse gives 75, and RandomStyle gives 75
    // where the permutation holds 3.
    case Even: return a + (b - a) * slot / (count - 1);
    case Reverse: return a + (b - a) * (count - slot - 1) / (count - 1);
    case TwoPoint: return slot % 2 == 0 ? a : b;
    case ThreePoint: return slot % 3 == 0 ? a : (slot % 3 == 1 ? a + (b - a) * 0.5 : b);
    case RandomStyle:
        // A permutation drawn for fewer slots than asked for gives the first value past its end.
        return slot < permutation.count() ? a + (b - a) * permutation[slot] / (count - 1) : a;
    default: return a;
    }
}

void AnimPath::rebuildPermutations(bool forceAmount, bool forceDirection, int count, TickClock clock) {
    struct Pass {
        Style style;
        bool force;
        int32_t* seed;
        DynArray<int>* order;
    };
    const Pass passes[] = {{bowAmountStyle, forceAmount, &bowAmountStyleSeed, &amountOrder},
                           {bowDirectionStyle, forceDirection, &bowDirectionStyleSeed, &directionOrder}};
    for (const Pass& pass : passes) {
        if (pass.style != RandomStyle || !(pass.force || pass.order->isEmpty())) continue;
        if (count == -1) {
            *pass.seed = 0;
            continue;
        }
        // An empty order is drawn from the seed already there, so a stored seed is used as it is.
        // Only a forced redraw of a filled order asks the clock.
        if (!pass.order->isEmpty()) {
            const TickClock tick = clock != nullptr ? clock : AnimPathAction::systemTickCount;
            *pass.seed = static_cast<int32_t>(tick());
        }
        drawPermutation(*pass.order, *pass.seed, count);
    }
}

void AnimPath::reseedStyles(bool amount, bool direction, TickClock clock) {
    const TickClock tick = clock != nullptr ? clock : AnimPathAction::systemTickCount;
    // 0 stands for "no seed yet" and 1 for "draw one": a seed the clock gives as either is moved past them.
    auto fresh = [tick] {
        const auto seed = static_cast<int32_t>(tick());
        return seed == 0 || seed == 1 ? seed + 2 : seed;
    };
    if (amount) {
        bowAmountStyleSeed = fresh();
        // Emptied so that the next rebuildPermutations draws from the new seed; a filled order
        // would stay as it is, since a seed other than 0 doesn't force a redraw.
        amountOrder.setCount(0);
    }
    if (direction) {
        bowDirectionStyleSeed = fresh();
        directionOrder.setCount(0);
    }
}

void AnimPath::rebuildProfile(int slot, int count, bool flat, TickClock clock) {
    resetProfile();
    // The sequence matters: the reset supplies the four points the other steps edit, the
    // permutations must exist before applyBow reads them, and the pinch scales heights that the
    // overshoot has already turned.
    rebuildPermutations(bowAmountStyleSeed == 0, bowDirectionStyleSeed == 0, count, clock);
    applyBow(slot, count, flat, amountOrder);
    applyBowCenter();
    applyOvershoot();
    applyPinch();
}

void AnimPath::rebuildProfileWith(const AnimPath& permutations, int slot, int count, bool flat) {
    resetProfile();
    // Only the amount order is borrowed. directionOf on this path still reads its own, so a random
    // direction style needs pathPointAtDirection with an angle worked out beforehand.
    applyBow(slot, count, flat, permutations.amountOrder);
    applyBowCenter();
    applyOvershoot();
    applyPinch();
}

void AnimPath::rebuildStoredProfile() {
    resetProfile();
    // A count of 0 makes styleValue return bowAmount whatever the style, so no permutation is
    // read.
    applyBow(0, 0, false, amountOrder);
    applyBowCenter();
    applyOvershoot();
    applyPinch();
}

void AnimPath::resetProfile() {
    profile.clearPoints();
    profile.type = Curve2::Bezier;
    profile.appendPoint(0.0, 0.0);
    profile.appendPoint(0.25, 0.0);
    profile.appendPoint(0.75, 0.0);
    profile.appendPoint(1.0, 0.0);
}

void AnimPath::applyBow(int slot, int count, bool flat, const DynArray<int>& order) {
    const double v = styleValue(bowAmountStyle, slot, count, bowAmount, bowAmount2, order);
    if (flat) {
        profile.pointAt(1) = CurvePoint(0.0, v);
        profile.pointAt(2) = CurvePoint(1.0, v);
        return;
    }
    // Amount 0 gives cosine 0.968 and sine -0.25, hence inner points at about (0.218, 0) and
    // (0.782, 0); amount 100 turns the handle 90 degrees further.
    const double angle = (v * 0.9 + kStraightHandleDegrees) * kBowRadiansPerDegree;
    double x = std::cos(angle), y = std::sin(angle);
    if (x < 0.75) {
        // Width missing below 0.75 goes into the height, which keeps point 1 from falling behind x
        // = 0. At amount 100 the cosine is 0.25, so y rises from 0.968 to 1.468 and the points
        // become (0, 1.718) and (1, 1.718).
        y += 0.75 - x;
        x = 0.75;
    }
    profile.pointAt(1) = CurvePoint(x - 0.75, y + 0.25);
    profile.pointAt(2) = CurvePoint(1.0 - (x - 0.75), y + 0.25);
}

void AnimPath::applyBowCenter() {
    // Measures the room of the leading point, so 100 brings point 1 to x = 1 and -100 brings point
    // 2 to 0; the clamp stops the other point.
    const double a = bowCenter < 0.0 ? profile.pointAt(2).x : 1.0 - profile.pointAt(1).x;
    const double shift = single(bowCenter * 0.01 * a);
    for (int i = 1; i <= 2; ++i) {
        double x = profile.pointAt(i).x + shift;
        if (x < 0.0) x = 0.0;
        if (x >= 1.0) x = 1.0;
        profile.pointAt(i).x = x;
    }
}

void AnimPath::applyOvershoot() {
    // The two ends mirror each other. At 30 degrees (0, 1.718) turns to about (-0.859, 1.488) and
    // (1, 1.718) to (1.859, 1.488), so x may leave the 0 to 1 range that the centring kept.
    const Point2D p1 = turnAbout(profile.pointAt(1).position(), {0.0, 0.0}, startOvershoot);
    const Point2D p2 = turnAbout(profile.pointAt(2).position(), {1.0, 0.0}, -endOvershoot);
    profile.pointAt(1).x = p1.x;
    profile.pointAt(1).y = p1.y;
    profile.pointAt(2).x = p2.x;
    profile.pointAt(2).y = p2.y;
}

void AnimPath::applyPinch() {
    CurvePoint& p1 = profile.pointAt(1);
    CurvePoint& p2 = profile.pointAt(2);
    // 50 halves the height, 100 puts the point on the chord and more takes it to the other side; x
    // stays.
    p1.y = p1.y - single(startPinch * 0.01 * p1.y);
    p2.y = p2.y - single(endPinch * 0.01 * p2.y);
}

double AnimPath::directionOf(int slot, int count) const {
    return styleValue(bowDirectionStyle, slot, count, bowDirection, bowDirection2, directionOrder);
}

Vector3 AnimPath::pathPoint(double x, int slot, int count, Vector3& first, Vector3& second, bool follow2D,
                            double followAmount, bool reverse) const {
    return pathPointAtDirection(x, directionOf(slot, count), first, second, follow2D, followAmount, reverse);
}

Vector3 AnimPath::pathPointAtDirection(double x, double direction, Vector3& first, Vector3& second, bool follow2D,
                                       double followAmount, bool reverse) const {
    Point2D n;
    const Point2D p = profile.evaluate(x, &n);
    // Scaling x and normalising again turns the vector upright for amounts below 1: (0.6, 0.8) at
    // 0.5 becomes about (0.351, 0.936), and 0 leaves just the y part. The length test avoids a
    // division by zero.
    if (followAmount != 1.0) {
        n.x *= followAmount;
        const double length = std::sqrt(n.x * n.x + n.y * n.y);
        if (length > 0.0) n = {n.x / length, n.y / length};
    }
    const TurnAboutX twistTurn(twist * x), directionTurn(direction);
    // Reversing both turns flips the sign of z and keeps x and y; the vectors below still take the
    // forward turns.
    const Vector3 point = reverse ? directionTurn.reversed()(twistTurn.reversed()({p.x, p.y, 0.0}))
                                  : directionTurn(twistTurn({p.x, p.y, 0.0}));
    first = {n.x, n.y, 0.0};
    second = {n.y, -n.x, 0.0};
    if (!follow2D) {
        first = directionTurn(twistTurn(first));
        second = directionTurn(twistTurn(second));
    }
    return point;
}
