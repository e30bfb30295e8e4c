// Fifteen OpenMP workers fill and evaluate the element records of one primitive and one extruded object at once,
// as the software renderer's bucket workers do: ThreadSanitizer sees no race, and every record equals the one a
// single thread makes.
#include "../../scene/ElementRecordCheck.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/InputProfile2.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "shading/ElementRecordEvaluation.h"
#include "shading/MaterialX.h"
#include "shading/ShadeSample.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Builds a sphere and an extruded square in one scene, lists a job for each fan triangle of their
// meshes, and runs the list first on one thread and then on fifteen. Both passes go through run(),
// which turns a job into a plain Result of a status and twelve numbers, so records can be compared
// value by value. Jobs hold plain pointers to the objects and their prepared elements, which must
// therefore stay in place until the last comparison.
struct Job {
    Object* object;
    const WorldElements* elements;
    int element, triangle, backSide;
};

struct Result {
    int status = 0;
    double values[12] = {};
};

// Sample and record are locals, so concurrent calls share just what the job points to. The
// sample's ids must be set before interpolateElements, and the record is filled there before
// evaluateElementRecord takes it.
Result run(const Job& job) {
    ShadeSample sample;
    sample.element = job.element;
    sample.triangle = job.triangle;
    sample.backSide = job.backSide;
    ElementRecord record;
    Result r;
    r.status = job.object->interpolateElements(*job.elements, &sample, &record);
    // The evaluated point (0.25, 0.15) is the middle of these four corners, which span 0.2 to 0.3
    // in u and 0.1 to 0.2 in v.
    const double cu[4] = {0.2, 0.3, 0.2, 0.3}, cv[4] = {0.1, 0.1, 0.2, 0.2};
    evaluateElementRecord(record, sample, 0.25, 0.15, cu, cv);
    // The order matters to the test, which reads the flags back as values[11]; the length must
    // match Result::values, since memcpy copies the whole array.
    const double out[12] = {sample.point.x,  sample.point.y,       sample.point.z, sample.normal.x,
                            sample.normal.y, sample.normal.z,      sample.uMin,    sample.vMax,
                            sample.dPdu.x,   sample.objectPoint.z, sample.scalar,  double(record.flags)};
    std::memcpy(r.values, out, sizeof out);
    return r;
}

TEST(ConcurrentElementRecords, FifteenWorkersFillTheSingleThreadRecords) {
    SceneX scene("scene");
    new elementcheck::NeedsMaterial(&scene, "All", 7);
    ObjectP* sphere = ObjectP::createSphereObject(&scene, "Sphere", 3.0);
    for (int part = 0; part < 4; ++part) sphere->assignMaterial(part, "All", true);

    auto* style = new ObjectXStyle(&scene, "Style", 15);
    style->setDepth(8.0);
    style->assignMaterialByName(0, "All", true);
    auto* face = new ProfileI(&scene, "Face");
    InputProfile2 outline;
    CompositeCurve2 square;
    Curve2 curve;
    curve.type = Curve2::Linear;
    // The fifth point repeats the first, so the curve already ends where it starts when
    // detectClosedCurves runs.
    for (Point2D p : {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10), Point2D(0, 0)})
        curve.points.append(CurvePoint(p));
    square.curves.append(curve);
    square.detectClosedCurves();
    outline.shapes.append(square);
    face->profilePort().setProfile(outline);
    face->refreshInputProfile();
    auto* extruded = new ObjectX(&scene, "Extruded");
    extruded->setFaceByName("Face");
    extruded->setStyleByName("Style");
    extruded->pushSettings();

    std::vector<Job> jobs;
    // A fixed array, because the jobs keep the addresses of its slots.
    WorldElements elements[2];
    int made = 0;
    for (Object* object : {static_cast<Object*>(sphere), static_cast<Object*>(extruded)}) {
        const WorldElements* prepared = &(elements[made++] = object->pushWorldSettings(1));
        ElementInterpValue* value = prepared->value;
        ASSERT_NE(value, nullptr);
        ASSERT_NE(value->mesh, nullptr);
        const PackedObjDB& mesh = *value->mesh;
        ASSERT_GT(mesh.polygons.count(), 0);
        // A polygon of n corners gives n - 2 jobs, so a quad gives triangles 0 and 1; odd polygons
        // are sampled from the back.
        for (int e = 0; e < mesh.polygons.count(); ++e)
            for (int k = 0; k + 2 < mesh.polygons[e].vertexCount; ++k) jobs.push_back({object, prepared, e, k, e % 2});
    }
    std::vector<Result> single(jobs.size()), many(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) single[i] = run(jobs[i]);

    // One parallel region, whose workers start after everything above: what they read was all written before.
    std::atomic<int> finished{0};
    const int count = static_cast<int>(jobs.size());
#pragma omp parallel num_threads(15)
    {
        // Worker 3 of 15 takes i = 3, 18, 33 and so on. Round 0 alone stores results; later rounds
        // add concurrent load.
        for (int round = 0; round < 4; ++round)
            for (int i = omp_get_thread_num(); i < count; i += omp_get_num_threads()) {
                // With 100 jobs, i = 3 gives job 21 in round 0 and job 34 in round 1.
                const int j = (i * 7 + round * 13) % count; // the workers' triangles overlap between rounds
                Result r = run(jobs[j]);
                if (round == 0 && j == i) many[i] = r;
                if (round == 0 && j != i) many[j] = r;
            }
        finished.fetch_add(1, std::memory_order_release);
    }
    // Fails if OpenMP grants fewer than fifteen threads. The acquire load pairs with the workers'
    // release increments, which orders their writes to many before the reads below.
    ASSERT_EQ(finished.load(std::memory_order_acquire), 15);
    // The sphere's jobs were added first, so the last one belongs to the extruded object.
    EXPECT_EQ(single.back().values[11], 7.0); // the extruded object's stack asked for everything
    for (size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(single[i].status, many[i].status) << i;
        // Compared exactly, without a tolerance; a NaN would fail even if both passes gave it.
        for (int k = 0; k < 12; ++k) EXPECT_EQ(single[i].values[k], many[i].values[k]) << i << " " << k;
    }
}

} // namespace
