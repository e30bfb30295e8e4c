#pragma once

#include <cstdint>

#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Vector3.h"
#include "geometry/Curve2.h"

// The motion path of a transition's elements: instead of a straight line from start to end, each element travels
// along a bow whose height, peak, end angles and pinch are set here, turned about the line of travel by a
// direction angle and twisted along the way. Amount and direction vary over the launch slots by a style.
//
// For one element's slot the path builds a profile: a cubic Bezier in the plane from (0, 0) to (1, 0), x along
// the travel and y the bow height in units of the travel length. pathPoint turns a progress into a point of the
// path with two guide vectors, in path coordinates (x along the travel).
class AnimPath : public CommandEnabler {
public:
    // How a value varies over the launch slots; files carry the names.
    enum Style : int { Same, Even, Reverse, TwoPoint, ThreePoint, RandomStyle, kStyleCount };
    // Where a path takes a fresh seed for a random style it rebuilds: the millisecond tick count, or a clock a
    // test hands in.
    using TickClock = uint32_t (*)();

    AnimPath();
    AnimPath(const AnimPath& other);
    AnimPath& operator=(const AnimPath& other);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override;
    // The class's keyword table, made on the first call (the start-up makes it before any use).
    static NameTable& table();

    // Every value back to its default; the permutations and the profile stay.
    void setDefaults();
    void reset() { setDefaults(); }
    // Every value and the profile of the other (not the permutations), the reals rounded to single precision.
    void assign(const AnimPath& other);
    // The editor's twelve values: bowAmount, bowAmount2, bowAmountStyle, bowCenter, bowDirection, bowDirection2,
    // bowDirectionStyle, startOvershoot, endOvershoot, startPinch, endPinch, twist.
    void setAll(const float values[12]);
    void getAll(float values[12]) const;

    static const char* styleName(int style);
    // The style of an exact (case-sensitive) name; Same for any other text.
    static Style styleCode(const char* name);
    // The value of slot `slot` of `count` between a and b; a for one slot or less and for a negative slot.
    static double styleValue(int style, int slot, int count, double a, double b, const DynArray<int>& permutation);

    // Draws the random permutation of a random style when forced or while it has none (the forced redraw of an
    // existing one takes a fresh seed from the clock); count -1 clears the seeds.
    void rebuildPermutations(bool forceAmount, bool forceDirection, int count, TickClock clock = nullptr);
    // A fresh seed from the clock for the amount style, the direction style or both; the permutations are drawn
    // again from it at the next rebuild of the transition.
    void reseedStyles(bool amount, bool direction, TickClock clock);
    // The profile for a slot: reset, permutations (forced while a seed is 0), bow, centre, overshoot, pinch.
    void rebuildProfile(int slot, int count, bool flat, TickClock clock = nullptr);
    // The same with the permutations another path already drew for this count (the transition draws them once
    // for all its elements); this path's own permutations stay empty.
    void rebuildProfileWith(const AnimPath& permutations, int slot, int count, bool flat);
    // The profile a block read from a file ends with: slot 0 of 0, the permutations untouched.
    void rebuildStoredProfile();

    // The direction angle of a slot (degrees).
    double directionOf(int slot, int count) const;
    // The path point at progress x with its two guide vectors: the first across the travel, the second along
    // it. reverse mirrors the bow (not the vectors); follow2D keeps the vectors in the plane of the profile.
    Vector3 pathPoint(double x, int slot, int count, Vector3& first, Vector3& second, bool follow2D,
                      double followAmount, bool reverse) const;
    // The same with the slot's direction angle already known.
    Vector3 pathPointAtDirection(double x, double direction, Vector3& first, Vector3& second, bool follow2D,
                                 double followAmount, bool reverse) const;

    double bowAmount = 0.0;
    double bowAmount2 = 100.0;
    Style bowAmountStyle = Same;
    int32_t bowAmountStyleSeed = 0;
    double bowCenter = 0.0;
    double bowDirection = 0.0;
    double bowDirection2 = 360.0;
    Style bowDirectionStyle = Same;
    int32_t bowDirectionStyleSeed = 0;
    double startOvershoot = 0.0;
    double endOvershoot = 0.0;
    double startPinch = 0.0;
    double endPinch = 0.0;
    double twist = 0.0;
    DynArray<int> amountOrder{0, 10};
    DynArray<int> directionOrder{0, 10};
    Curve2 profile;

private:
    void resetProfile();
    void applyBow(int slot, int count, bool flat, const DynArray<int>& order);
    void applyBowCenter();
    void applyOvershoot();
    void applyPinch();
    void copyValues(const AnimPath& other);
};
