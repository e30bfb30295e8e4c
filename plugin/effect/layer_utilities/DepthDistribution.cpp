// DepthDistribution: the selected layers spread over a depth range, evenly, at random or by their size.
#include "plugin/effect/layer_utilities/DepthDistribution.h"

#include "foundation/SeededRandom.h"
#include "toolkit/ovTickSource.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns a mode name into one push distance per record, then moves each layer away from the camera
// by its distance. depthsForMode settles the distances from the records alone, and depthPushFor
// turns one distance into a move and a growth factor, for a single layer as for the whole
// selection. distributeLayersInDepth collects records and snapshots together and knows every depth
// before it writes the first layer.
constexpr double kNearCamera = 0.001;

// Draws in [0, 1) from a chain seeded with the tick count.
class TickSeededDraws {
public:
    // The first call passes the tick count and later ones pass 0, relying on the state kept in
    // chain_, so one object must serve a whole run of draws.
    double next() {
        const int32_t seed = first_ ? static_cast<int32_t>(ovTickCount()) : 0;
        first_ = false;
        return seededRandom(seed, chain_);
    }

private:
    bool first_ = true;
    SeededRandomChain chain_;
};

// The first layer stays put and the last gets the full range: 4 layers over 300 move by 0, 100,
// 200 and 300. A lone layer gets the full range, which also avoids dividing by zero.
double evenStep(int i, int n, double range) {
    return n > 1 ? i * range / (n - 1) : range;
}

// Areas of the records' faces, and the smallest and largest of them (0 counts as no value yet).
std::vector<double> faceAreas(const LayerRecords& records, double& smallest, double& largest) {
    std::vector<double> areas;
    smallest = largest = 0.0;
    for (const LayerRecord& r : records) {
        const Vector3 scale = r.transform.scale();
        const double area = r.width * scale.x * r.height * scale.y;
        areas.push_back(area);
        if (smallest == 0.0 || area < smallest) smallest = area;
        if (largest == 0.0 || area > largest) largest = area;
    }
    return areas;
}

} // namespace

void shuffleIndices(std::vector<int>& order) {
    TickSeededDraws draws;
    for (size_t i = 1; i < order.size(); ++i) {
        // The partner is drawn from entries 0 to i, itself included: with i = 3 a draw of 0.6
        // gives j = 2 and swaps entries 3 and 1.
        const auto j = static_cast<size_t>(draws.next() * static_cast<double>(i + 1));
        if (j != 0 && j <= i) std::swap(order[i], order[i - j]);
    }
}

std::vector<double> depthsForMode(const LayerRecords& records, double range, const char* mode) {
    const int n = records.count();
    std::vector<double> depths(static_cast<size_t>(n), range);
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    const std::string name = mode != nullptr ? mode : "";
    TickSeededDraws draws;
    if (name == "Even Spread - Selection Order") {
        for (int i = 0; i < n; ++i) depths[static_cast<size_t>(i)] = evenStep(i, n, range);
    } else if (name == "Even Spread - Random Order") {
        shuffleIndices(order);
        for (int i = 0; i < n; ++i) depths[static_cast<size_t>(order[static_cast<size_t>(i)])] = evenStep(i, n, range);
    } else if (name == "Random Spread - Selection Order") {
        for (double& d : depths) d = draws.next() * range;
        // Sorted draws keep the selection order: a later record never gets a smaller depth than an
        // earlier one.
        std::sort(depths.begin(), depths.end());
    } else if (name == "Random Spread - Random Order" || name == "Random Spread - Bottom At Back") {
        shuffleIndices(order);
        for (int i = 0; i < n; ++i) depths[static_cast<size_t>(order[static_cast<size_t>(i)])] = draws.next() * range;
        // The last record takes the full range whatever it drew; back() on an empty vector would
        // be undefined.
        if (name == "Random Spread - Bottom At Back" && n > 0) depths.back() = range;
    } else if (name == "Foreground Background") {
        double smallest = 0.0, largest = 0.0;
        const std::vector<double> areas = faceAreas(records, smallest, largest);
        // Areas from 100 to 1100 give a threshold of 400: smaller faces get 0, the others, 400
        // included, the full range. Faces of equal area all get the full range.
        const double threshold = smallest + (largest - smallest) * 0.3;
        for (size_t i = 0; i < areas.size(); ++i) depths[i] = areas[i] < threshold ? 0.0 : range;
    } else if (name == "Fore-Mid-Background") {
        double smallest = 0.0, largest = 0.0;
        const std::vector<double> areas = faceAreas(records, smallest, largest);
        // Areas from 100 to 1100 give limits of 250 and 900. Both limits belong to the middle
        // group, and so do faces that all have the same area.
        const double front = smallest + (largest - smallest) * 0.15;
        const double back = smallest + (largest - smallest) * 0.8;
        for (size_t i = 0; i < areas.size(); ++i)
            depths[i] = areas[i] < front ? 0.0 : areas[i] > back ? range : range * 0.5;
    }
    return depths;
}

namespace {

// How far the layer moves and how much it must grow to look as large from the camera.
struct DepthPush {
    Vector3 move;
    double ratio = 1.0;
};

DepthPush depthPushFor(const LayerRecord* camera, const LayerRecord& record, double distance) {
    DepthPush push{Vector3{0.0, 0.0, -distance}, 1.0};
    if (camera == nullptr) return push;
    const Vector3 v = (record.transform.translate() - record.transform.pivot()) -
                      (camera->transform.translate() - camera->transform.pivot());
    const double length = v.length();
    Vector3 unit;
    Vector3::normalize(unit, v);
    push.move = unit * distance;
    // Apparent size falls with distance, so the factor is the new distance over the old: 500 away
    // and pushed by 250 gives 1.5. Closer than kNearCamera the quotient would explode, so the size
    // is left alone.
    push.ratio = length < kNearCamera ? 1.0 : (distance + length) / length;
    return push;
}

Vector3 vectorOf(const double values[3]) {
    return Vector3{values[0], values[1], values[2]};
}

} // namespace

int pushLayerInDepth(ArrangeContext& ctx, const LayerRecord* camera, const LayerRecord& record, double distance,
                     bool keepSize) {
    const DepthPush push = depthPushFor(camera, record, distance);
    shiftLayerPosition(ctx, record.layer, push.move);
    if (keepSize && push.ratio != 1.0) multiplyLayerScale(ctx, record.layer, Vector3{push.ratio, push.ratio, 1.0});
    return 0;
}

int distributeLayersInDepth(const hostsdk::HostBasicSuite& basic, int32_t pluginId, const LayerRecord* camera,
                            double range, const char* mode, bool keepSize) {
    LayerSuiteHandler suites(basic);
    ArrangeContext ctx{suites, pluginId, {}};
    // The collection reads each layer's position and scale streams at its current time already: the pushes write
    // from those values instead of asking the host for them again, to the layer the snapshot names (the record's
    // own), so that without a camera the second pass reads the small snapshots alone.
    LayerSnapshots collected(0, kLayerArrayGrowStep);
    const LayerRecords records = collectForTool(basic, pluginId, ctx.frame, false, &collected);
    // Records and snapshots are paired by index below, so unequal counts end the run before an
    // undo group opens.
    if (records.isEmpty() || collected.count() != records.count()) return 0;
    UndoGroup group(suites, "ZDistribution");
    const std::vector<double> depths = depthsForMode(records, range, mode);
    for (int i = 0; i < records.count(); ++i) {
        const DepthPush push = depthPushFor(camera, records[i], depths[static_cast<size_t>(i)]);
        const LayerSnapshot& held = collected[i];
        writeLayerValue(ctx, held.layer, hostsdk::kLayerStreamPosition,
                        shiftedHostPosition(ctx.frame, vectorOf(held.position), push.move));
        // Without a camera the ratio stays 1.0, so only positions are written.
        if (keepSize && push.ratio != 1.0) {
            const Vector3 scale = vectorOf(held.scale);
            writeLayerValue(ctx, held.layer, hostsdk::kLayerStreamScale,
                            Vector3{scale.x * push.ratio, scale.y * push.ratio, scale.z});
        }
    }
    return 0;
}
