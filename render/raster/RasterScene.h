#pragma once

#include "foundation/DynArray.h"
#include "geometry/PackedVertex.h"
#include "render/raster/LineSegment.h"
#include "render/raster/RasterCamera.h"
#include "render/raster/RasterRecords.h"
#include "render/raster/RasterWorkspace.h"
#include "scene/ElementRecord.h"

#include <memory>
#include <mutex>
#include <vector>

class DAGNode;
class PackedObjDB;
class MaterialStack;
class Object;
class RasterBucket;
class SceneX;

// The output settings a raster scene is built for.
struct RasterSettings {
    int width = 640;
    int height = 480;
    int antiAlias = 1; // samples per pixel side, 1 to 5
    double pixelAspect = 1.0;
    bool aspectFit = false;
    bool renderQuality = true;
    const char* cameraName = nullptr;
    // Files every triangle as one that hides nothing behind it, so that each sample keeps all its layers: the
    // shadow depth pass takes the depth between the first two.
    bool keepAllLayers = false;
};

// The line drawing of a triangle's material stack: wireframe and hidden-line materials draw their edges as
// thick lines; hidden-line fills hide what lies behind.
struct RasterLineState {
    bool wireframe = false;
    bool hiddenLine = false;
    bool hiddenFill = false;
    double halfWidth = 0.5; // in samples
};

// Everything one camera sees for one software-rendered image or shadow map, cut into strips of 512 by 16
// output pixels that workers rasterize independently. Every visible object's polygons are projected once,
// clipped at the near plane and culled; each triangle gets its depth plane and (for images) its barycentric
// planes and is filed into every strip its screen box touches. Built on one thread; during the worker phase
// only the buckets change, one worker each.
class RasterScene {
public:
    static constexpr int kBucketPixelsWide = 512;
    static constexpr int kBucketPixelsHigh = 16;

    // The camera given, else the scene's camera of the settings' name, else its "dflt_cam"; a scene with
    // none of them throws RasterSceneError. Objects that filed a triangle are appended to the list, if any.
    RasterScene(SceneX* scene, const RasterSettings& settings, const RasterCamera* camera, bool depthOnly,
                DynArray<Object*>* objects);
    ~RasterScene();
    RasterScene(const RasterScene&) = delete;
    RasterScene& operator=(const RasterScene&) = delete;

    int bucketCount() const { return order_.count(); }
    // The position of the processing order that the i-th hand-out to a worker takes: the buckets with the most
    // triangles first, so that no worker is left alone with a heavy strip at the end of a pass. Each bucket
    // renders the same pixels whoever takes it and whenever.
    int scheduledPosition(int i) const { return schedule_[i]; }
    // Every bucket made, empty or not.
    int createdBucketCount() const { return buckets_.count(); }
    RasterBucket* bucketAt(int position) const;
    // Rasterizes the bucket in a workspace of the scene's that no bucket in progress holds; releasing the bucket
    // frees the workspace for the next. So the scene keeps one workspace per worker, and they go with it.
    RasterBucket* rasterizeBucket(int position);
    void releaseBucket(int position);

    // Camera space to samples: (X, Y, depth).
    Float3 project(float x, float y, float z) const;
    // Files one camera-space triangle of the object at that index, as the object's polygons are filed:
    // near clipping, depth and barycentric planes, facing. Answers how many triangles were filed (0 to 2).
    int addCameraTriangle(const Vector3 points[3], int32_t polygon, int fan, uint8_t flags, uint32_t objectIndex);
    SceneX* scene() const { return scene_; }
    // What the renderer read of one object before its workers started: the mesh it files (null for an object
    // that files nothing), its world matrix and inverse, whether it has line materials, and what the object's
    // element interpolation reads under those world settings.
    struct PreparedObject {
        PackedObjDB* mesh = nullptr;
        Matrix4 world;
        Matrix4 worldInverse;
        bool drawsLines = false;
        WorldElements elements;
    };
    // The mesh and world matrix an object was filed with, read by the workers that prepare shading without
    // evaluating the object again.
    PackedObjDB* objectMesh(uint32_t objectIndex) const {
        return objectIndex < prepared_.size() ? prepared_[objectIndex].mesh : nullptr;
    }
    const Matrix4& objectWorld(uint32_t objectIndex) const { return prepared_[objectIndex].world; }
    const Matrix4& objectWorldInverse(uint32_t objectIndex) const { return prepared_[objectIndex].worldInverse; }
    // Makes the processing order of the non-empty buckets (the constructor's last step).
    void finishFiling();

    int width() const { return width_; }
    int height() const { return height_; }
    int antiAlias() const { return antiAlias_; }
    bool isPerspective() const { return perspective_; }
    bool isDepthOnly() const { return depthOnly_; }
    double nearClip() const { return near_; }
    double farClip() const { return far_; }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    const RasterCamera& camera() const { return camera_; }

    // For the buckets: whether an object has line materials at all, the line drawing of a triangle's stack,
    // and its polygon's edges as segments. The last two read the object's display geometry, so workers call
    // them inside the renderer's named critical section.
    bool drawsLines(uint32_t objectIndex) const {
        return objectIndex < prepared_.size() && prepared_[objectIndex].drawsLines;
    }
    RasterLineState lineState(uint32_t objectIndex, int32_t polygon) const;
    void buildSegments(uint32_t objectIndex, int32_t polygon, double halfWidth, DynArray<LineSegment>& out) const;

    // What the renderer reads of a camera member of the scene.
    static RasterCamera cameraFrom(DAGNode* node);

private:
    // One triangle ready to be filed: its screen corners and records.
    struct PreparedTriangle {
        Float3 p0, p1, p2;
        TriangleInfo info;
        BarycentricPlanes planes;
    };
    // The bucket rows a prepared triangle is filed into; first above last when it misses the screen.
    struct RowRange {
        int first, last;
    };
    // An object whose geometry was evaluated, with its vertices in camera space once a slice of it asked.
    struct ObjectFiling {
        Object* object = nullptr;
        uint32_t index = 0;
        PackedObjDB* mesh = nullptr;
        Matrix4 transform;
        std::once_flag transformed;
        DynArray<Vector3> cameraPoints;
    };
    // A run of an object's polygons, prepared by one worker: its triangles in polygon order and their rows.
    struct PolygonSlice {
        ObjectFiling* filing = nullptr;
        int firstPolygon = 0, endPolygon = 0;
        DynArray<PreparedTriangle> triangles;
        DynArray<RowRange> rows;
        // The triangles that touch each band of bucket rows, in triangle order: band b's run from bandStarts[b]
        // to bandStarts[b + 1].
        DynArray<int> bandStarts;
        DynArray<int> bandTriangles;
    };

    static RasterCamera cameraOf(SceneX* scene, const char* name);
    // Near clipping, depth and barycentric planes and facing of one camera-space triangle: 0 to 2 triangles.
    int prepareCameraTriangle(const Vector3 points[3], int32_t polygon, int fan, uint8_t flags, uint32_t objectIndex,
                              PreparedTriangle out[2]) const;
    void filePrepared(const PreparedTriangle& triangle);
    void computeScales(const RasterSettings& settings);
    void createBuckets();
    // Evaluates what the object draws (ports compute here, so on one thread) into its prepared record and its
    // filing; false when it draws nothing.
    bool evaluateObject(Object* object, uint32_t index, PreparedObject& prepared, ObjectFiling& filing) const;
    // Puts the object's vertices into camera space; reads only.
    void transformObject(ObjectFiling& filing) const;
    // Clips and culls a slice of the object's polygons into prepared triangles, transforming the object's
    // vertices first when no slice of it has yet; writes only the slice and that object's camera points.
    void prepareSlice(PolygonSlice& slice) const;
    // Files the slices' triangles in slice order, from the threads of the enclosing parallel region: bands of
    // bucket rows are filed at once, each band going through the triangles that touch it in order, so that each
    // bucket receives its triangles in the same order on any thread count.
    void fileBands(const std::vector<std::unique_ptr<PolygonSlice>>& slices, int bands);
    // The first bucket row of a band (of `bands` bands; band `bands` gives the row count).
    int bandTop(int band, int bands) const;
    // Lists the slice's triangles by the bands their rows touch.
    void listBands(PolygonSlice& slice, int bands) const;
    // The buckets the triangle's screen box touches; false when it touches none.
    bool bucketRange(const Float3& p0, const Float3& p1, const Float3& p2, int& c0, int& c1, int& r0, int& r1) const;
    void fileTriangle(const Float3& p0, const Float3& p1, const Float3& p2, const TriangleInfo& info,
                      const BarycentricPlanes* planes, int firstRow, int lastRow);
    MaterialStack* stackOf(Object* object, int32_t polygon) const;
    RasterWorkspace* takeWorkspace();
    void returnWorkspace(RasterWorkspace* workspace);

    double pixelAspect_ = 1.0;
    bool depthOnly_ = false;
    int variant_ = 1;
    int antiAlias_ = 1;
    // Every workspace made; they outlive the buckets that the destructor deletes.
    std::vector<std::unique_ptr<RasterWorkspace>> workspaces_;
    std::vector<RasterWorkspace*> idleWorkspaces_;
    std::mutex workspacesLock_;
    DynArray<RasterBucket*> buckets_{0, 10};
    DynArray<RasterWorkspace*> bucketWorkspaces_{0, 10}; // by bucket index, while it is rasterized
    DynArray<int> order_{0, 10};
    DynArray<int> schedule_{0, 10};
    double xScale_ = 1.0, yScale_ = 1.0;
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    bool perspective_ = true;
    double lens_ = 50.0, near_ = 0.1, far_ = 30000.0;
    RasterCamera camera_;
    SceneX* scene_ = nullptr;
    std::vector<PreparedObject> prepared_; // per object index of the scene
    bool keepAllLayers_ = false;
};
