// Cloth self-collision: the geometric tests against CGAL's exact kernel, and the "Fast" and "Accurate" pushes
// as the solver applies them.
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/intersections.h>

#include <cmath>
#include <random>

#include "effects/ClothCollisionGeometry.h"
#include "tests/effects/ClothTestSupport.h"

namespace {

using Exact = CGAL::Exact_predicates_exact_constructions_kernel;
using ExactPoint = Exact::Point_3;

// Random segments, points and spheres go through the solver's geometric tests and are compared
// with CGAL's exact answers; after that the collision pushes are checked on small particle systems
// and on whole cloths. Doubles enter the exact kernel without loss, while its results come back
// rounded, so those comparisons carry tolerances and cases too near a border are skipped or judged
// by distance. The last test steps a cloth beside a subclass that tries every pair and needs equal
// positions after each frame.
ExactPoint exact(const Vector3& v) {
    return ExactPoint(v.x, v.y, v.z);
}

Vector3 approximate(const ExactPoint& p) {
    return Vector3(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z()));
}

Vector3 randomPoint(std::mt19937& random) {
    std::uniform_real_distribution<double> coordinate(-10, 10);
    // C++ leaves the order of these three draws open, so another compiler may build other points
    // from the same seed. The hit counts the tests ask for must therefore not lean on particular
    // points.
    return Vector3(coordinate(random), coordinate(random), coordinate(random));
}

// How far a segment runs from the triangle's plane, relative to its length: below the solver's parallel limit
// the two answers may differ.
bool nearlyParallel(const Vector3& p0, const Vector3& p1, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The cross product is as long as twice the triangle's area, so a sliver of a triangle is
    // caught here too. With a normal of length 100, the limit of 1e-3 means a climb of 1e-5.
    return std::fabs((p1 - p0).dot((b - a).cross(c - a))) < 1e-3;
}

} // namespace

TEST(ClothCollisionGeometry, SegmentsThroughTrianglesAgreeWithTheExactKernel) {
    // A fixed seed makes a failing trial number repeat on the next run.
    std::mt19937 random(11);
    int hits = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Vector3 a = randomPoint(random), b = randomPoint(random), c = randomPoint(random);
        const Vector3 p0 = randomPoint(random), p1 = randomPoint(random);
        if (nearlyParallel(p0, p1, a, b, c)) continue;
        const Exact::Segment_3 segment(exact(p0), exact(p1));
        const Exact::Triangle_3 triangle(exact(a), exact(b), exact(c));
        const SegmentTriangleHit ours = segmentTriangleHit(p0, p1, a, b, c);
        const auto theirs = CGAL::intersection(segment, triangle);
        // The result is empty when nothing is shared, and it may hold a segment instead of a
        // point; both leave the pointer null.
        const ExactPoint* point = theirs ? boost::get<ExactPoint>(&*theirs) : nullptr;
        if (point == nullptr) {
            // A crossing within rounding of the triangle's border may go either way.
            if (ours.hit) {
                // The distance is squared, so a hit the exact kernel denies must lie within 1e-9
                // of the triangle.
                EXPECT_LT(CGAL::to_double(CGAL::squared_distance(exact(ours.point), triangle)), 1e-18);
            }
            continue;
        }
        ++hits;
        if (!ours.hit) {
            EXPECT_LT(CGAL::to_double(CGAL::squared_distance(*point, triangle.supporting_plane())), 1e-9);
            continue;
        }
        EXPECT_LT((ours.point - approximate(*point)).length(), 1e-9) << trial;
    }
    // Guards against a run in which nearly every trial was a miss and few points were compared.
    EXPECT_GT(hits, 1000);
}

TEST(ClothCollisionGeometry, SegmentsAlmostInTheTrianglesPlaneNeverHit) {
    const Vector3 a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
    // The path rises by 1e-7 over its length: its product with the face normal (100) stays below 1e-5.
    EXPECT_FALSE(segmentTriangleHit(Vector3(1, 1, -0.5e-7), Vector3(2, 2, 0.5e-7), a, b, c).hit);
    // This path rises by 2e-6, so its product with the normal is 2e-4, well above the limit, and
    // it crosses at (1.5, 1.5, 0), inside the triangle.
    EXPECT_TRUE(segmentTriangleHit(Vector3(1, 1, -1e-6), Vector3(2, 2, 1e-6), a, b, c).hit);
    // Since a is the origin, a * 2.0 is the same point, and the triangle collapses to a line
    // without a normal.
    EXPECT_FALSE(segmentTriangleHit(Vector3(1, 1, -1), Vector3(1, 1, 1), a, b, a * 2.0).hit) << "no area";
}

TEST(ClothCollisionGeometry, FeetOnSegmentsAgreeWithTheExactProjection) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 20000; ++trial) {
        const Vector3 p = randomPoint(random), a = randomPoint(random), b = randomPoint(random);
        const SegmentFoot ours = pointSegmentFoot(p, a, b);
        const Exact::Line_3 line(exact(a), exact(b));
        const ExactPoint foot = line.projection(exact(p));
        // along divided by whole is the foot's place on the segment, 0 at a and 1 at b. Comparing
        // the two products keeps the decision exact and free of division.
        const Exact::FT along = (foot - exact(a)) * (exact(b) - exact(a));
        const Exact::FT whole = (exact(b) - exact(a)).squared_length();
        const bool inside = along >= 0 && along <= whole;
        const double margin = std::fabs(CGAL::to_double(along)) / CGAL::to_double(whole);
        // A foot this close to either end may be called inside or outside by rounding alone. A
        // place of -0.2 gives a margin of 0.2 and is still tested, as outside.
        if (margin < 1e-12 || std::fabs(1 - margin) < 1e-12) continue;
        ASSERT_EQ(ours.found, inside) << trial;
        if (!inside) continue;
        EXPECT_LT((ours.foot - approximate(foot)).length(), 1e-12 * (1 + p.length()));
        EXPECT_NEAR(ours.distanceSquared, CGAL::to_double(CGAL::squared_distance(exact(p), foot)),
                    1e-9 * (1 + ours.distanceSquared));
    }
    // A segment whose ends coincide has no direction to project onto, so the answer must be that
    // no foot was found.
    EXPECT_FALSE(pointSegmentFoot(Vector3(1, 1, 1), Vector3(2, 2, 2), Vector3(2, 2, 2)).found);
}

TEST(ClothCollisionGeometry, SweptSpheresEnterWhereThePathMeetsTheSphere) {
    std::mt19937 random(3);
    int hits = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const Vector3 start = randomPoint(random), end = randomPoint(random), centre = randomPoint(random);
        // This is the squared radius; the sphere has radius 5.
        const double r2 = 25;
        const SweptSphereHit ours = sweptSphereHit(start, end, centre, r2);
        const Exact::FT endInside = CGAL::squared_distance(exact(end), exact(centre)) - r2;
        const Exact::FT startInside = CGAL::squared_distance(exact(start), exact(centre)) - r2;
        const bool approaching =
            CGAL::squared_distance(exact(end), exact(centre)) < CGAL::squared_distance(exact(start), exact(centre));
        // The path has to end inside the sphere, and a path that starts inside must also come
        // nearer to the centre. Distances from 7 to 4 or from 4 to 3 hit, from 3 to 4 do not, and
        // a path that passes right through and ends outside does not either.
        const bool expected = endInside < 0 && (startInside > 0 || approaching);
        const double slack = std::min(std::fabs(CGAL::to_double(endInside)), std::fabs(CGAL::to_double(startInside)));
        // With an end this near the surface, rounding could decide the hit either way.
        if (slack < 1e-9) continue;
        ASSERT_EQ(ours.hit, expected) << trial;
        if (!ours.hit) continue;
        ++hits;
        EXPECT_NEAR(ours.pathLength, (end - start).length(), 1e-12);
        if (startInside > 0) {
            // The path enters the sphere at the entry distance.
            const Vector3 entry = start + ours.direction * ours.entryDistance;
            EXPECT_NEAR((entry - centre).lengthSquared(), r2, 1e-9);
        } else {
            // A path that starts inside has its entry point at or behind the start, so the
            // distance may be negative.
            EXPECT_LE(ours.entryDistance, 1e-12);
        }
    }
    EXPECT_GT(hits, 100);
}

TEST(ClothCollision, FastModePushesBothParticlesBackOrOnlyTheFreeOne) {
    for (bool partnerPinned : {false, true}) {
        FallingParticles system;
        // With no pull, the only movement comes from the previousPosition planted after frame 0.
        system.pull = Vector3();
        system.selfCollisionMode = ovSpringSystem::kCollisionFast;
        system.setCollisionRadius(1.0);
        system.addParticle(Vector3(0, 0, 0));
        system.addParticle(Vector3(0, 0, 5));
        system.particles[1].locked = partnerPinned;
        system.saveRestState();
        system.stepTo(0, false, true);
        // The first particle moves 4.5 towards the second within one frame: 0.5 into its sphere.
        system.particles[0].previousPosition = Vector3(0, 0, -4.5);
        system.stepTo(1, false, true);
        // The sphere around 5 begins at 4, so the overlap of 0.5 is split into 0.25 for each side.
        // A pinned partner's half is dropped, not handed over: the moving particle ends at 4.25 in
        // both cases.
        EXPECT_DOUBLE_EQ(system.particles[0].position.z, 4.5 - 0.25) << partnerPinned;
        EXPECT_DOUBLE_EQ(system.particles[1].position.z, partnerPinned ? 5 : 5.25) << partnerPinned;
    }
}

TEST(ClothCollision, AccurateModePushesAParticleOutToTheCornersRadius) {
    // A particle falling onto the top-left corner of a one-cell cloth stops the radius from the corner.
    FlagUnit unit("Flag", 10, 10, 1.0);
    unit.Nu = unit.Nv = 2;
    unit.SelfCollision = FlagUnit::kCollisionAccurate;
    ovFlag flag(unit);
    // Each cloth particle starts the step where it stands, so only the falling one moves.
    for (ovParticle& p : flag.particles) p.stepStartPosition = p.position;
    ovParticle falling(Vector3(-5, 5, 3), 1.0);
    flag.particles.append(falling);
    flag.particles[flag.particles.count() - 1].stepStartPosition = Vector3(-5, 5, 30);
    flag.particles[flag.particles.count() - 1].position = Vector3(-5, 5, 3);
    bool anyHit = false;
    Vector3 out;
    // The falling particle sits behind the cloth's own ones, so its index is the last.
    const int32_t index = flag.particles.count() - 1;
    flag.collideParticle(out, index, Vector3(), flag.particles[index].position, anyHit);
    EXPECT_TRUE(anyHit);
    EXPECT_NEAR((flag.particles[index].position - Vector3(-5, 5, 0)).length(), flag.collisionRadius(), 1e-12);
    // A pinned particle never moves.
    flag.particles[index].position = Vector3(-5, 5, 3);
    flag.particles[index].locked = true;
    anyHit = false;
    flag.collideParticle(out, index, Vector3(), flag.particles[index].position, anyHit);
    EXPECT_FALSE(anyHit);
    EXPECT_EQ(flag.particles[index].position.z, 3);
}

namespace {

// The "Fast" test as plainly stated: every particle against every other, in index order.
struct AllPairsFlag : ovFlag {
    using ovFlag::ovFlag;
    int hits = 0;

    // Positions are not changed here: pushes are gathered in the correction sums and counts of
    // both particles, so one pair's result cannot shift the test of the next. The flag for a hit
    // is left untouched.
    Vector3& collideParticle(Vector3& out, int32_t index, const Vector3&, const Vector3& position, bool&) override {
        out = position;
        if (resimulating() || particles[index].locked) return out;
        ovParticle& moving = particles[index];
        for (int32_t i = 0; i < particles.count(); ++i) {
            // The loop does not leave out the particle's own index, so refusing that pair falls to
            // mayCollide.
            if (!mayCollide(index, i)) continue;
            // The sphere is placed where the other particle began the step, so that particle's own
            // movement does not enter the test.
            const SweptSphereHit hit =
                sweptSphereHit(moving.stepStartPosition, moving.position, particles[i].stepStartPosition,
                               collisionRadius() * collisionRadius());
            if (!hit.hit) continue;
            ++hits;
            // Half of the path beyond the entry point: a path of 4.5 entered at 4 gives 0.25.
            const Vector3 half = hit.direction * (0.5 * (hit.pathLength - hit.entryDistance));
            moving.correctionSum -= half;
            ++moving.correctionCount;
            // A pinned partner takes no share, yet the moving particle's share stays at one half.
            if (!particles[i].locked) {
                particles[i].correctionSum += half;
                ++particles[i].correctionCount;
            }
        }
        return out;
    }
};

} // namespace

TEST(ClothCollision, FastModeFindsThePairsOfTheAllPairsTestInTheirOrder) {
    // A loose cloth hung by its top corners folds onto itself under a strong side wind.
    FlagUnit unit("Flag", 100, 100, 1.0);
    unit.Nu = unit.Nv = 16;
    unit.LockEdge = FlagUnit::kLockTop;
    unit.LockPoints = FlagUnit::kPointsTwoCentres;
    unit.SelfCollision = FlagUnit::kCollisionFast;
    unit.Bend = unit.Shear = 60;
    unit.defaultWindSpeed = 60;
    ovFlag flag(unit);
    AllPairsFlag reference(unit);
    flag.applyLocks();
    reference.applyLocks();
    for (int frame = 0; frame <= 40; ++frame) {
        flag.stepTo(frame, false, true);
        reference.stepTo(frame, false, true);
        // The comparison is exact. Sums of doubles depend on the order of their terms, so the same
        // pairs found in another order could already differ in the last bits.
        ASSERT_EQ(positionsOf(flag), positionsOf(reference)) << frame;
    }
    // Had no pair ever collided, the equal positions would say nothing about the pair search.
    EXPECT_GT(reference.hits, 0);
}
