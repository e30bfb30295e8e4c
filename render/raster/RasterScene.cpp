// The software renderer's scene: objects prepared, triangles projected, clipped and filed into buckets.
#include "render/raster/RasterScene.h"

#include "foundation/Plane.h"
#include "geometry/PackedObjDB.h"
#include "render/raster/RasterBucket.h"
#include "render/raster/ParallelRegion.h"
#include "render/raster/RasterSceneError.h"
#include "scene/DisplayGeometry.h"
#include "scene/MaterialStack.h"
#include "scene/Object.h"
#include "scene/ObjectSettings.h"
#include "scene/PortVariant.h"
#include "scene/SceneMaterial.h"
#include "scene/SceneX.h"
#include "shading/Camera.h"
#include "shading/MaterialX.h"

#include <omp.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Polygons an object's preparation is cut into, so that a few large objects still keep every worker busy.
constexpr int kSlicePolygons = 1024;

// Rounding that treats sample i as lying at i + 0.5. A box from 2.3 to 4.7 gives first 2 and last
// 4; one from 2.6 to 3.4 gives first 3 and last 2, and bucketRange reads a first above its last as
// a box that holds no sample.
inline int firstSample(double low) {
    return static_cast<int>(low + 0.5);
}
// The cast truncates towards zero, so a high edge of 0.3 gives 0 and not -1, and such a box still
// counts as reaching sample 0.
inline int lastSample(double high) {
    return static_cast<int>(high - 0.5);
}

Vector3 lerp(const Vector3& a, const Vector3& b, double t) {
    return {a.x * (1.0 - t) + b.x * t, a.y * (1.0 - t) + b.y * t, a.z * (1.0 - t) + b.z * t};
}

// The part of a camera-space triangle in front of the near plane: 0, 3 or 4 points in order around it.
int clipNear(const Vector3 p[3], double nearClip, Vector3 out[4]) {
    // Walks the edges from the previous corner b to corner a and emits the crossing before a
    // itself, which keeps the winding. One corner in front gives 3 points, two give 4.
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const Vector3& a = p[i];
        const Vector3& b = p[(i + 2) % 3];
        // A corner exactly on the near plane counts as in front, the same rule that
        // prepareCameraTriangle uses to decide that a triangle needs no clipping.
        const bool aFront = -a.z >= nearClip, bFront = -b.z >= nearClip;
        if (aFront != bFront && count < 4) {
            // Solves for z = -nearClip on the way from a to b. With nearClip 1, a.z = -3 and b.z =
            // 0, t is 2/3 and the new point has z = -1. The divisor can't be zero, because the two
            // corners lie on different sides.
            const double t = (a.z + nearClip) / (a.z - b.z);
            out[count++] = lerp(a, b, t);
        }
        if (aFront && count < 4) out[count++] = a;
    }
    return count;
}

} // namespace

RasterScene::RasterScene(SceneX* scene, const RasterSettings& settings, const RasterCamera* camera, bool depthOnly,
                         DynArray<Object*>* objects)
    : depthOnly_(depthOnly), scene_(scene), keepAllLayers_(settings.keepAllLayers) {
    // Throws when no camera is found. No bucket exists yet, so this may stand outside the try
    // block below.
    camera_ = camera ? *camera : cameraOf(scene, settings.cameraName);
    antiAlias_ = std::clamp(settings.antiAlias, 1, 5);
    // From here on sizes are in samples, not output pixels: 640 pixels at antiAlias 2 make a
    // width_ of 1280.
    width_ = static_cast<int>(antiAlias_ * double(settings.width));
    height_ = static_cast<int>(antiAlias_ * double(settings.height));
    pixelAspect_ = settings.pixelAspect;
    variant_ = settings.renderQuality ? kVariantRender : kVariantPreview;
    lens_ = camera_.lens;
    near_ = camera_.nearClip;
    far_ = camera_.farClip;
    perspective_ = camera_.perspective;
    // Reads width_, height_, pixelAspect_, perspective_ and camera_, so it has to follow the
    // assignments above.
    computeScales(settings);
    try {
        createBuckets();
        if (scene) {
            // Objects are evaluated in order on this thread; their vertices are transformed and their polygons,
            // in slices, prepared on the workers; then the triangles are filed in object and polygon order, so
            // that every bucket holds its triangles in the same order on any thread count.
            std::vector<std::unique_ptr<ObjectFiling>> filings;
            const int count = scene->objectCount();
            // Sized once, before references into it are taken, and indexed by the object's place
            // in the scene. Skipped objects keep a default record, whose null mesh marks them as
            // filing nothing.
            prepared_.resize(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                Object* object = scene->objectAt(i);
                if (object == nullptr || !object->isActiveAndVisible() || object->opacity() == 0.0) continue;
                // Held by pointer because the once_flag inside can't be moved and the slices keep
                // plain pointers to the filing while the vector grows.
                auto filing = std::make_unique<ObjectFiling>();
                PreparedObject& prepared = prepared_[static_cast<size_t>(i)];
                if (evaluateObject(object, static_cast<uint32_t>(i), prepared, *filing))
                    filings.push_back(std::move(filing));
                else
                    prepared = PreparedObject{};
            }
            std::vector<std::unique_ptr<PolygonSlice>> slices;
            for (const auto& filing : filings) {
                const int polygons = filing->mesh->polygons.count();
                // 2500 polygons become the slices 0 to 1024, 1024 to 2048 and 2048 to 2500, the
                // end being one past the last. An object without polygons gets no slice.
                for (int first = 0; first < polygons; first += kSlicePolygons) {
                    auto slice = std::make_unique<PolygonSlice>();
                    slice->filing = filing.get();
                    slice->firstPolygon = first;
                    slice->endPolygon = std::min(first + kSlicePolygons, polygons);
                    slices.push_back(std::move(slice));
                }
            }
            // One region: the slices are prepared (each object's vertices transformed once, by the first slice of
            // it that a worker takes), then, past the barrier, the bands of buckets filed.
            const int jobs = static_cast<int>(slices.size());
            auto build = [&] {
                // A few bands per worker, handed out as they finish: the title's rows hold far more triangles
                // than the rest.
                const int bands = std::min(rows_, 4 * omp_get_num_threads());
#pragma omp for schedule(dynamic, 1) nowait
                for (int j = 0; j < jobs; ++j) {
                    prepareSlice(*slices[j]);
                    listBands(*slices[j], bands);
                }
                // The loop above is nowait, so this is what holds filing back until all slices
                // have their triangles, rows and band lists; fileBands reads every slice from
                // every band.
                regionBarrier();
                fileBands(slices, bands);
            };
            runParallelRegion(build);
            if (objects) {
                const ObjectFiling* listed = nullptr;
                // Slices of one object are neighbours, so comparing with the last object listed is
                // enough to list it once, in scene order.
                for (const auto& slice : slices)
                    if (slice->triangles.count() > 0 && slice->filing != listed) {
                        listed = slice->filing;
                        objects->append(listed->object);
                    }
            }
        }
        // Has to come after all filing, since it picks and sorts the buckets by their triangle
        // counts.
        finishFiling();
    } catch (...) {
        // A constructor that throws doesn't get its destructor run, so the buckets made so far are
        // deleted here before the exception goes on.
        for (RasterBucket* bucket : buckets_) delete bucket;
        throw;
    }
}

RasterScene::~RasterScene() {
    // Buckets already released are null in the array, and deleting null does nothing.
    for (RasterBucket* bucket : buckets_) delete bucket;
}

// Tries the requested name first and then "dflt_cam". A null scene ends in the same exception as a
// scene without either camera, and the message quotes the requested name if there was one.
RasterCamera RasterScene::cameraOf(SceneX* scene, const char* name) {
    DAGNode* node = nullptr;
    if (scene && name && *name) node = scene->findCamera(name);
    if (scene && node == nullptr) node = scene->findCamera("dflt_cam");
    if (node == nullptr)
        throw RasterSceneError(std::string("The scene has no camera \"") + (name && *name ? name : "dflt_cam") +
                               "\" to render from.");
    return cameraFrom(node);
}

// The node must not be null. One that isn't a Camera contributes its world matrix alone, and the
// remaining values stay at the defaults of RasterCamera.
RasterCamera RasterScene::cameraFrom(DAGNode* node) {
    RasterCamera camera;
    camera.world = node->worldMatrix();
    if (const auto* member = dynamic_cast<const Camera*>(node)) {
        camera.perspective = member->projection() == Camera::kPerspective;
        camera.lens = member->lens();
        camera.aperture = member->aperture();
        camera.aspect = member->aspect();
        camera.orthoWidth = member->orthoWidth();
        camera.nearClip = member->nearClip();
        camera.farClip = member->farClip();
        camera.scaleVertically = member->scaleVertically();
    }
    return camera;
}

// Works out how many samples one unit spans, on the film for perspective (project has already
// multiplied by lens over depth) and in camera space for orthographic. With W = 640 and an
// aperture of 36, a film position of 18 lands 320 samples from the centre, which is the image's
// edge.
void RasterScene::computeScales(const RasterSettings& settings) {
    const double W = width_, H = height_;
    const double ia = H > 0 ? W / H : 1.0, ca = camera_.aspect, pa = pixelAspect_;
    const double ap = camera_.aperture, ow = camera_.orthoWidth;
    const bool fit = settings.aspectFit, sv = camera_.scaleVertically;
    if (perspective_) {
        // Both branches span the width with the aperture; they differ in whether the pixel aspect
        // narrows x or stretches y.
        if (fit && ca <= ia) {
            xScale_ = W / (ap * pa);
            yScale_ = W / ap;
        } else {
            xScale_ = W / ap;
            yScale_ = W * pa / ap;
        }
    } else if (fit && ia <= ca) {
        // Here the height is what fits: orthoWidth 8 at camera aspect 2 gives h = 4, so 480 rows
        // make yScale_ 120. A width of 640 then gives xScale_ 80 with scaleVertically, which
        // stretches the picture to fill, or 120 without it, which keeps both axes equal.
        const double h = ow / ca;
        xScale_ = sv ? W / ow : H / h;
        yScale_ = H / h;
    } else {
        xScale_ = W / ow;
        yScale_ = sv ? H * pa * ca / ow : xScale_ * pa;
    }
}

// Cuts the image into buckets column by column, so bucket (c, r) sits at c * rows_ + r;
// fileTriangle relies on that order. Bounds are inclusive and in samples, and the last column and
// row are cut short: a width of 1300 at antiAlias 1 gives 3 columns, the last from 1024 to 1299.
void RasterScene::createBuckets() {
    const int wide = antiAlias_ * kBucketPixelsWide, high = antiAlias_ * kBucketPixelsHigh;
    columns_ = width_ > 0 ? (width_ - 1) / wide + 1 : 0;
    rows_ = height_ > 0 ? (height_ - 1) / high + 1 : 0;
    for (int c = 0; c < columns_; ++c)
        for (int r = 0; r < rows_; ++r)
            buckets_.append(new RasterBucket(this, c * wide, std::min(c * wide + wide - 1, width_ - 1), r * high,
                                             std::min(r * high + high - 1, height_ - 1), antiAlias_));
}

// Can be run again after more triangles are filed, as it rebuilds both orders from nothing. order_
// holds bucket indices, while schedule_ holds positions in order_: triangle counts of 5, 0 and 9
// give order_ {0, 2} and schedule_ {1, 0}.
void RasterScene::finishFiling() {
    // One slot per bucket is made up front, so that workers later write their own slots without
    // the array growing under them.
    for (int i = bucketWorkspaces_.count(); i < buckets_.count(); ++i) bucketWorkspaces_.append(nullptr);
    order_.setCount(0);
    for (int i = 0; i < buckets_.count(); ++i)
        if (buckets_[i] && buckets_[i]->triangleCount() > 0) order_.append(i);
    schedule_.setCount(order_.count());
    for (int i = 0; i < order_.count(); ++i) schedule_[i] = i;
    // The stable sort leaves buckets with equal counts in processing order, so the schedule is the
    // same on every run.
    std::stable_sort(schedule_.data(), schedule_.data() + schedule_.count(), [this](int a, int b) {
        return buckets_[order_[a]]->triangleCount() > buckets_[order_[b]]->triangleCount();
    });
}

// The position counts non-empty buckets in processing order; it isn't an index into buckets_. Null
// means out of range or already released.
RasterBucket* RasterScene::bucketAt(int position) const {
    return position >= 0 && position < order_.count() ? buckets_[order_[position]] : nullptr;
}

// Hands out an idle workspace or makes a new one, under the lock because workers come here at the
// same time. The unique_ptr keeps a workspace's address fixed while the vector of them grows.
RasterWorkspace* RasterScene::takeWorkspace() {
    const std::lock_guard<std::mutex> lock(workspacesLock_);
    if (idleWorkspaces_.empty()) {
        workspaces_.push_back(std::make_unique<RasterWorkspace>());
        return workspaces_.back().get();
    }
    RasterWorkspace* workspace = idleWorkspaces_.back();
    idleWorkspaces_.pop_back();
    return workspace;
}

void RasterScene::returnWorkspace(RasterWorkspace* workspace) {
    const std::lock_guard<std::mutex> lock(workspacesLock_);
    idleWorkspaces_.push_back(workspace);
}

RasterBucket* RasterScene::rasterizeBucket(int position) {
    RasterBucket* bucket = bucketAt(position);
    if (bucket == nullptr) return nullptr;
    // The slot belongs to this bucket alone, so it needs no lock as long as one worker handles a
    // given position. A bucket rasterized again before its release keeps the workspace it holds.
    RasterWorkspace*& held = bucketWorkspaces_[order_[position]];
    if (held == nullptr) held = takeWorkspace();
    bucket->rasterize(held);
    return bucket;
}

void RasterScene::releaseBucket(int position) {
    if (position < 0 || position >= order_.count()) return;
    RasterBucket*& bucket = buckets_[order_[position]];
    // The bucket is deleted before its workspace goes back to the idle list, so no other worker
    // can take the workspace while the bucket still exists. Releasing a position twice does
    // nothing the second time.
    delete bucket;
    bucket = nullptr;
    RasterWorkspace*& held = bucketWorkspaces_[order_[position]];
    if (held != nullptr) returnWorkspace(held);
    held = nullptr;
}

// The camera looks down -z, so depth is -z and positive in front. With lens 50, a point at x = 10,
// z = -100 is scaled by 0.5 to 5; at xScale_ 20 and width_ 640 it lands on sample 420. At depth
// zero the division is skipped and x and y stay as they are.
Float3 RasterScene::project(float x, float y, float z) const {
    const float depth = -z;
    if (perspective_ && depth != 0.0f) {
        const float s = static_cast<float>(lens_) / depth;
        x *= s;
        y *= s;
    }
    return Float3{static_cast<float>(x * xScale_ + width_ / 2.0), static_cast<float>(y * yScale_ + height_ / 2.0),
                  depth};
}

// The index is the polygon's material number, not the polygon's own. Null means that the polygon
// has no stack, which prepareSlice treats as opaque.
MaterialStack* RasterScene::stackOf(Object* object, int32_t material) const {
    DynArray<MaterialStack>& stacks = object->materialStacks(true);
    return material >= 0 && material < stacks.count() ? &stacks[material] : nullptr;
}

bool RasterScene::evaluateObject(Object* object, uint32_t index, PreparedObject& prepared, ObjectFiling& filing) const {
    // Such an object shows nothing in an image but still counts in a depth pass, where
    // prepareSlice skips culling for it.
    const bool hidesBothSides = object->hasObjectFlag(kObjectCullFront) && object->hasObjectFlag(kObjectCullBack);
    if ((!depthOnly_ && hidesBothSides) || !object->isAnimationUnit()) return false;
    bool lineMaterial = false;
    for (const MaterialStack& stack : object->materialStacks(true))
        lineMaterial = lineMaterial || stack.usesMaterialStyle(MaterialX::kWireframe) ||
                       stack.usesMaterialStyle(MaterialX::kHiddenLine);
    // A null mesh ends the work with false, and the constructor then resets the prepared record.
    PackedObjDB* mesh = object->evaluateGeometry(variant_, nullptr);
    if (mesh == nullptr) return false;
    prepared.drawsLines = lineMaterial;
    // The object's world-space vertices and normals, which element records interpolate.
    prepared.elements = object->pushWorldSettings(variant_);
    prepared.mesh = mesh;
    prepared.world = object->worldMatrix();
    Matrix4::inverse(prepared.worldInverse, prepared.world);
    Matrix4 toCamera = camera_.world;
    toCamera.invertInPlace();
    filing.object = object;
    filing.index = index;
    filing.mesh = mesh;
    // Matrices apply from left to right here: object to world, then world to camera.
    filing.transform = object->worldMatrix() * toCamera;

    Object::DisplayGeometrySettings display;
    // Outlines and silhouettes depend on the view, so objects with line materials pass along the
    // screen position of every vertex, in vertex order. Other objects skip this work.
    if (lineMaterial) {
        const int vertexCount = mesh->vertexCount();
        for (int i = 0; i < vertexCount; ++i) {
            const PackedVertex& v = mesh->vertex(i);
            const Vector3 p = filing.transform.transformPoint(Vector3{v.x, v.y, v.z});
            display.screenPositions.append(project(float(p.x), float(p.y), float(p.z)));
        }
        display.flags = Object::DisplayGeometrySettings::kOutlines | Object::DisplayGeometrySettings::kSilhouette;
    }
    if (object->takeDisplayRefresh()) display.flags |= Object::DisplayGeometrySettings::kForce;
    // Runs on the constructing thread, before any worker starts. lineState and buildSegments later
    // ask for the display geometry of the same variant with null settings.
    object->displayGeometry(variant_, &display);
    return true;
}

void RasterScene::transformObject(ObjectFiling& filing) const {
    const PackedObjDB* mesh = filing.mesh;
    const int vertexCount = mesh->vertexCount();
    filing.cameraPoints.setCount(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const PackedVertex& v = mesh->vertex(i);
        const Vector3 p = filing.transform.transformPoint(Vector3{v.x, v.y, v.z});
        // Rounded to float, as project takes its input, so the planes and the screen corners of a
        // triangle come from the same coordinates.
        filing.cameraPoints[i] = Vector3{float(p.x), float(p.y), float(p.z)};
    }
}

void RasterScene::prepareSlice(PolygonSlice& slice) const {
    ObjectFiling& filing = *slice.filing;
    // Slices of one object may be on several workers at once. The first transforms the vertices
    // and the others wait here, after which cameraPoints is only read.
    std::call_once(filing.transformed, [&] { transformObject(filing); });
    // Room for one triangle per fan step; a triangle clipped into two makes the arrays grow.
    int fans = 0;
    for (int p = slice.firstPolygon; p < slice.endPolygon; ++p)
        fans += std::max(0, filing.mesh->polygons[p].vertexCount - 2);
    slice.triangles.reserve(fans);
    slice.rows.reserve(fans);
    Object* object = filing.object;
    const PackedObjDB* mesh = filing.mesh;
    const DynArray<Vector3>& cameraPoints = filing.cameraPoints;
    // An opacity of zero was already skipped by the constructor.
    const bool faded = object->opacity() > 0.0 && object->opacity() < 1.0;
    for (int p = slice.firstPolygon; p < slice.endPolygon; ++p) {
        const PackedPolygon& polygon = mesh->polygons[p];
        if (polygon.kind != 0 || polygon.vertexCount < 3) continue;
        MaterialStack* stack = stackOf(object, polygon.material);
        if (depthOnly_ && stack && stack->usesMaterialStyle(MaterialX::kMatte)) continue;
        uint8_t flags = 0;
        // Without the opaque flag a triangle hides nothing behind it. That is what keepAllLayers_
        // asks of all triangles, and what a possibly transparent stack needs. The faded flag is
        // set only along with the opaque one.
        if (!keepAllLayers_ && (stack == nullptr || !stack->mayBeTransparent(false))) {
            flags |= kTriangleOpaque;
            if (faded) flags |= kTriangleFaded;
        }
        const int* corners = mesh->indices.data() + polygon.firstIndex;
        // An object hidden on both sides reaches here only in a depth pass, where it casts its shadow whole.
        if (object->hasObjectFlag(kObjectCullFront) != object->hasObjectFlag(kObjectCullBack)) {
            // A polygon that repeats its first corner would give a plane from two distinct points.
            // Corners 4, 4, 7, 9 therefore start at 1 and take the plane of 4, 7 and 9.
            const int first = polygon.vertexCount > 3 && corners[0] == corners[1] ? 1 : 0;
            Plane plane;
            plane.fromPoints(cameraPoints[corners[first]], cameraPoints[corners[first + 1]],
                             cameraPoints[corners[first + 2]]);
            // In perspective the sign of d tells on which side of the plane the eye, at the
            // origin, lies; in orthographic views all rays run along z, so the sign of c decides.
            // prepareCameraTriangle sets kTriangleFacing by the same values.
            const double side = perspective_ ? plane.d : plane.c;
            if (object->hasObjectFlag(kObjectCullBack) && side < 0.0) continue;
            if (object->hasObjectFlag(kObjectCullFront) && side >= 0.0) continue;
        }
        // Cuts the polygon into a fan around corner 0: a quad gives (0, 1, 2) and (0, 2, 3). The
        // step k travels with the triangle as its fan number.
        for (int k = 0; k + 2 < polygon.vertexCount; ++k) {
            const Vector3 points[3] = {cameraPoints[corners[0]], cameraPoints[corners[k + 1]],
                                       cameraPoints[corners[k + 2]]};
            PreparedTriangle prepared[2];
            const int made = prepareCameraTriangle(points, p, k, flags, filing.index, prepared);
            for (int i = 0; i < made; ++i) {
                RowRange rows{0, -1};
                int c0 = 0, c1 = 0;
                // Only triangles that reach a sample are kept (and list their object).
                if (!bucketRange(prepared[i].p0, prepared[i].p1, prepared[i].p2, c0, c1, rows.first, rows.last))
                    continue;
                // The two arrays run in parallel: rows[i] belongs to triangles[i], and listBands
                // and fileBands index both with one number.
                slice.triangles.append(prepared[i]);
                slice.rows.append(rows);
            }
        }
    }
}

int RasterScene::bandTop(int band, int bands) const {
    // Integer division spreads the rows evenly and leaves no gap between bands: 30 rows in 8 bands
    // start at 0, 3, 7, 11 and so on, and band 8 gives 30. As bands is at most rows_, no band is
    // empty.
    return band * rows_ / bands;
}

// A counting sort: one pass counts the triangles of each band, a running sum turns the counts into
// start offsets, and a second pass writes the indices. A triangle that spans several bands is
// listed in each of them.
void RasterScene::listBands(PolygonSlice& slice, int bands) const {
    slice.bandStarts.setCount(bands + 1);
    std::fill(slice.bandStarts.data(), slice.bandStarts.data() + bands + 1, 0);
    slice.bandTriangles.setCount(0);
    if (bands == 0) return;
    const int count = slice.rows.count();
    // The bands of a row range, as the first and the one past the last.
    auto bandsOf = [&](const RowRange& rows, int& first, int& end) {
        // The proportional guess can be off by rounding, so the loops beside it correct it. With
        // 30 rows and 8 bands, row 3 guesses band 0, but band 1 starts at row 3 and becomes the
        // answer.
        first = std::min(bands - 1, rows.first * bands / rows_);
        while (first > 0 && bandTop(first, bands) > rows.first) --first;
        while (first + 1 < bands && bandTop(first + 1, bands) <= rows.first) ++first;
        for (end = first + 1; end < bands && bandTop(end, bands) <= rows.last;) ++end;
    };
    // Counted per band, then listed in triangle order.
    for (int i = 0; i < count; ++i) {
        const RowRange& rows = slice.rows[i];
        if (rows.first > rows.last) continue;
        int first = 0, end = 0;
        bandsOf(rows, first, end);
        // Counted one place further on, so that the sum below yields starts: counts 2, 0, 3 become
        // 0, 2, 2, 5.
        for (int band = first; band < end; ++band) ++slice.bandStarts[band + 1];
    }
    for (int band = 0; band < bands; ++band) slice.bandStarts[band + 1] += slice.bandStarts[band];
    slice.bandTriangles.setCount(slice.bandStarts[bands]);
    DynArray<int> next;
    next.setCount(bands);
    // A copy serves as the write positions, because fileBands still needs bandStarts unchanged.
    std::copy(slice.bandStarts.data(), slice.bandStarts.data() + bands, next.data());
    for (int i = 0; i < count; ++i) {
        const RowRange& rows = slice.rows[i];
        if (rows.first > rows.last) continue;
        int first = 0, end = 0;
        bandsOf(rows, first, end);
        for (int band = first; band < end; ++band) slice.bandTriangles[next[band]++] = i;
    }
}

void RasterScene::fileBands(const std::vector<std::unique_ptr<PolygonSlice>>& slices, int bands) {
    // All threads of the region see the same rows_, so either all of them or none reach the
    // worksharing loop, as OpenMP requires.
    if (rows_ == 0) return;
#pragma omp for schedule(dynamic, 1)
    for (int band = 0; band < bands; ++band) {
        const int top = bandTop(band, bands), bottom = bandTop(band + 1, bands) - 1;
        for (const auto& slice : slices) {
            const RowRange* rows = slice->rows.data();
            for (int k = slice->bandStarts[band]; k < slice->bandStarts[band + 1]; ++k) {
                const int i = slice->bandTriangles[k];
                const PreparedTriangle& triangle = slice->triangles[i];
                // The rows are cut to the band, so a bucket is written by one thread only and
                // needs no lock. A triangle on rows 5 to 8 is filed on 5 and 6 by the band of rows
                // 3 to 6, and on 7 and 8 by the next.
                fileTriangle(triangle.p0, triangle.p1, triangle.p2, triangle.info,
                             depthOnly_ ? nullptr : &triangle.planes, std::max(rows[i].first, top),
                             std::min(rows[i].last, bottom));
            }
        }
    }
}

// Files straight into the buckets, so it must not run beside other filing. A bucket that gets its
// first triangle this way joins the processing order at the next finishFiling. The answer counts
// the pieces left after near clipping.
int RasterScene::addCameraTriangle(const Vector3 points[3], int32_t polygon, int fan, uint8_t flags,
                                   uint32_t objectIndex) {
    PreparedTriangle prepared[2];
    const int made = prepareCameraTriangle(points, polygon, fan, flags, objectIndex, prepared);
    for (int i = 0; i < made; ++i) filePrepared(prepared[i]);
    return made;
}

void RasterScene::filePrepared(const PreparedTriangle& triangle) {
    fileTriangle(triangle.p0, triangle.p1, triangle.p2, triangle.info, depthOnly_ ? nullptr : &triangle.planes, 0,
                 rows_ - 1);
}

int RasterScene::prepareCameraTriangle(const Vector3 points[3], int32_t polygon, int fan, uint8_t flags,
                                       uint32_t objectIndex, PreparedTriangle out[2]) const {
    // With this case gone, at least one corner is in front, and clipNear will find 3 or 4 points.
    if (-points[0].z < near_ && -points[1].z < near_ && -points[2].z < near_) return 0;
    const Float3 s0 = project(points[0].x, points[0].y, points[0].z);
    const Float3 s1 = project(points[1].x, points[1].y, points[1].z);
    const Float3 s2 = project(points[2].x, points[2].y, points[2].z);
    // Wholly in front of the near plane, the triangle files these corners: one whose box holds no sample is
    // dropped before its planes are worked out. A finely divided object seen small is mostly such triangles.
    const bool unclipped = -points[0].z >= near_ && -points[1].z >= near_ && -points[2].z >= near_;
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (unclipped && !bucketRange(s0, s1, s2, c0, c1, r0, r1)) return 0;
    Plane plane;
    // Taken from the unclipped corners, so the depth and barycentric planes describe the whole
    // triangle even when only a part of it is filed.
    plane.fromPoints(points[0], points[1], points[2]);
    const double W2 = width_ / 2.0, H2 = height_ / 2.0;
    TriangleInfo info{polygon, static_cast<uint16_t>(fan), flags, objectIndex, 0.0f, 0.0f, 0.0f};
    if (perspective_) {
        // The plane passes through the eye, so the triangle is seen edge-on and covers nothing; d
        // is also the divisor below.
        if (plane.d == 0.0) return 0;
        const double xl = xScale_ * lens_, yl = yScale_ * lens_;
        // In perspective 1/depth, not depth, is linear across the screen, and a * x + b * y + c
        // gives it at sample position (x, y). It follows from putting the inverse of project into
        // the plane equation. A plane facing the camera at depth 10 has a = b = 0 and c = 0.1.
        info.a = static_cast<float>(-(plane.a / plane.d) / xl);
        info.b = static_cast<float>(-(plane.b / plane.d) / yl);
        info.c = static_cast<float>((plane.c + plane.a * W2 / xl + plane.b * H2 / yl) / plane.d);
    } else {
        if (plane.c == 0.0) return 0;
        // In orthographic views depth itself is linear, so the same three numbers give depth
        // directly: c is 10 for that plane.
        info.a = static_cast<float>((plane.a / plane.c) / xScale_);
        info.b = static_cast<float>((plane.b / plane.c) / yScale_);
        info.c = static_cast<float>((plane.d - plane.a * W2 / xScale_ - plane.b * H2 / yScale_) / plane.c);
    }
    BarycentricPlanes planes{};
    if (!depthOnly_) {
        const double d1 = double(s1.y) - s2.y, e0 = double(s0.x) - s2.x;
        const double d0 = double(s0.y) - s2.y, e1 = -(double(s1.x) - s2.x);
        // Twice the signed screen area; zero means that the corners lie on one line and no weights
        // exist.
        const double det = d1 * e0 + d0 * e1;
        if (det == 0.0) return 0;
        // u is 1 at corner 0 and 0 at the other two, v is 1 at corner 1, and the third weight is
        // what is left to 1. Corners (4, 0), (0, 4), (0, 0) give det 16 and u = 0.25 * x.
        double u[3] = {d1 / det, e1 / det, -(d1 * s2.x + e1 * s2.y) / det};
        double v[3] = {-d0 / det, e0 / det, -(-d0 * s2.x + e0 * s2.y) / det};
        if (perspective_) {
            // Weights aren't linear on a perspective screen, but weight times 1/depth is, so each
            // plane is scaled by 1/depth at its corner. With corner 0 at depth 2, u's plane reads
            // 0.5 there, and dividing by the 1/depth of that point, also 0.5, gives back 1.
            double w0 = info.a * double(s0.x) + info.b * double(s0.y) + info.c;
            double w1 = info.a * double(s1.x) + info.b * double(s1.y) + info.c;
            if (w0 == 0.0) w0 = 1.0;
            if (w1 == 0.0) w1 = 1.0;
            for (int i = 0; i < 3; ++i) {
                u[i] *= w0;
                v[i] *= w1;
            }
        }
        planes = BarycentricPlanes{float(u[0]), float(u[1]), float(u[2]), float(v[0]), float(v[1]), float(v[2])};
    }
    if (perspective_ ? plane.d > 0.0 : plane.c > 0.0) info.flags |= kTriangleFacing;
    if (unclipped) {
        out[0] = PreparedTriangle{s0, s1, s2, info, planes};
        return 1;
    }
    Vector3 clipped[4];
    const int count = clipNear(points, near_, clipped);
    if (count < 3) return 0;
    Float3 s[4];
    for (int i = 0; i < count; ++i) s[i] = project(float(clipped[i].x), float(clipped[i].y), float(clipped[i].z));
    out[0] = PreparedTriangle{s[0], s[1], s[2], info, planes};
    // Four points are split as a fan. Both pieces share the info and planes, since they lie in the
    // plane of the original triangle.
    if (count == 4) out[1] = PreparedTriangle{s[0], s[2], s[3], info, planes};
    return count == 4 ? 2 : 1;
}

// Uses the bounding box alone, so a bucket may be given a triangle that covers none of its
// samples. On false the four outputs are left as they were.
bool RasterScene::bucketRange(const Float3& p0, const Float3& p1, const Float3& p2, int& c0, int& c1, int& r0,
                              int& r1) const {
    const double minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    const double minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    const int fromX = firstSample(minX), toX = lastSample(maxX), fromY = firstSample(minY), toY = lastSample(maxY);
    if (fromX > toX || fromY > toY || toX < 0 || toY < 0 || fromX >= width_ || fromY >= height_) return false;
    const int wide = antiAlias_ * kBucketPixelsWide, high = antiAlias_ * kBucketPixelsHigh;
    // Clamped to the image before dividing, so the results are valid bucket numbers. At antiAlias
    // 1 a box from x = 500.2 to 530.9 covers samples 500 to 530 and so columns 0 and 1.
    c0 = std::max(fromX, 0) / wide;
    c1 = std::min(toX, width_ - 1) / wide;
    r0 = std::max(fromY, 0) / high;
    r1 = std::min(toY, height_ - 1) / high;
    return true;
}

void RasterScene::fileTriangle(const Float3& p0, const Float3& p1, const Float3& p2, const TriangleInfo& info,
                               const BarycentricPlanes* planes, int firstRow, int lastRow) {
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    if (!bucketRange(p0, p1, p2, c0, c1, r0, r1)) return;
    // A band that the box doesn't touch leaves r0 above r1, and the loop files nothing.
    r0 = std::max(r0, firstRow);
    r1 = std::min(r1, lastRow);
    const TriangleVertices vertices{p0.x, p0.y, p1.x, p1.y, p2.x, p2.y};
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) buckets_[c * rows_ + r]->fileTriangle(vertices, info, planes);
}

RasterLineState RasterScene::lineState(uint32_t objectIndex, int32_t polygon) const {
    RasterLineState state;
    // Half of antiAlias_ samples, so a line is one output pixel wide unless a material says
    // otherwise. The early returns below answer this with no line style set.
    state.halfWidth = antiAlias_ * 0.5;
    Object* object = scene_ && drawsLines(objectIndex) ? scene_->objectAt(static_cast<int>(objectIndex)) : nullptr;
    DisplayGeometry* display = object ? object->displayGeometry(variant_, nullptr) : nullptr;
    PackedObjDB* mesh = display ? display->drawMesh : nullptr;
    if (mesh == nullptr || polygon < 0 || polygon >= mesh->polygons.count()) return state;
    MaterialStack* stack = stackOf(object, mesh->polygons[polygon].material);
    if (stack == nullptr) return state;
    state.wireframe = stack->usesMaterialStyle(MaterialX::kWireframe);
    state.hiddenLine = stack->usesMaterialStyle(MaterialX::kHiddenLine);
    // The width comes from the wireframe material if there is one, else from the hidden-line
    // material, else from the first of the stack.
    SceneMaterial* line = stack->findMaterialWithStyle(MaterialX::kWireframe);
    if (line == nullptr) line = stack->findMaterialWithStyle(MaterialX::kHiddenLine);
    if (line == nullptr) line = stack->firstMaterial();
    const auto* material = dynamic_cast<const MaterialX*>(line);
    state.hiddenFill = state.hiddenLine && material && material->useHiddenFillMaterial;
    // A lineWidth of 2 at antiAlias 3 gives a half-width of 3 samples.
    state.halfWidth = (material ? material->lineWidth : 1.0) * antiAlias_ * 0.5;
    return state;
}

void RasterScene::buildSegments(uint32_t objectIndex, int32_t polygon, double halfWidth,
                                DynArray<LineSegment>& out) const {
    Object* object = scene_ ? scene_->objectAt(static_cast<int>(objectIndex)) : nullptr;
    DisplayGeometry* display = object ? object->displayGeometry(variant_, nullptr) : nullptr;
    PackedObjDB* mesh = display ? display->drawMesh : nullptr;
    if (mesh == nullptr || polygon < 0 || polygon >= mesh->polygons.count()) return;
    Matrix4 toCamera = camera_.world;
    toCamera.invertInPlace();
    // The same object-to-camera transform as in evaluateObject, so edges land where the filed
    // triangles do.
    const Matrix4 transform = object->worldMatrix() * toCamera;
    const PackedPolygon& record = mesh->polygons[polygon];
    const int* corners = mesh->indices.data() + record.firstIndex;
    auto screenOf = [&](int vertex) {
        const PackedVertex& v = mesh->vertex(vertex);
        const Vector3 p = transform.transformPoint(Vector3{v.x, v.y, v.z});
        const Float3 s = project(float(p.x), float(p.y), float(p.z));
        return Point2D{s.x, s.y};
    };
    for (int i = 0; i < record.vertexCount; ++i) {
        // Pairs each corner with the one before it and closes the polygon at i = 0: four corners
        // give the edges 3-0, 0-1, 1-2 and 2-3.
        const int previous = corners[(i + record.vertexCount - 1) % record.vertexCount], current = corners[i];
        LineSegment segment;
        if (!LineSegment::between(screenOf(previous), screenOf(current), halfWidth, segment)) continue;
        if (display->silhouette.contains(previous, current)) {
            // A silhouette edge is shifted by halfWidth along (nx, ny), while other edges stay
            // centred where they were projected.
            segment.ox += segment.nx * halfWidth;
            segment.oy += segment.ny * halfWidth;
        }
        out.append(segment);
    }
}
