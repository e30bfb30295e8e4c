// CreaseFanWalk: smoothing at one position shared by many corners, with creases among their faces.
#include "geometry/CreaseFanWalk.h"

#include "geometry/NormalBoxTree.h"
#include "geometry/NormalCellGrid.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Vertices with at most this many corners are asked about corner by corner; larger ones keep trees of normals.
constexpr size_t kFewCorners = 32;

// One stay of a corner on a vertex: the corner moved there while the walk stood at corner joined (-1 for its
// own vertex) and moved on while it stood at corner left, or stays for good (left is then the corner itself).
// The corners between joined and left whose faces lie within the angle of the corner's face set the vertex's
// group while it stays.
struct Stay {
    int vertex, corner, joined, left;
};

// A vertex at the position: an original one, or a copy that corner createdBy moved to while the walk stood at
// corner createdAt.
struct FanVertex {
    int parent = -1;
    int index = -1; // the vertex's index in the mesh
    int createdAt = -1, createdBy = -1;
    std::vector<std::pair<int, int>> arrivals; // (corner, joined)
    std::vector<int> stays;
};

// The copies of one vertex in the order they were made, found by the face that made them.
class CopyList {
public:
    explicit CopyList(double limit) : limit_(limit) {}
    int firstNear(const Vector3& n) const {
        if (grid_) {
            const int k = grid_->firstNear(n);
            return k < 0 ? -1 : copies_[k].first;
        }
        for (const auto& c : copies_)
            if (c.second.dot(n) >= limit_) return c.first;
        return -1;
    }
    void add(int vertex, const Vector3& n) {
        copies_.emplace_back(vertex, n);
        if (!grid_ && copies_.size() > 16) {
            grid_ = std::make_unique<NormalCellGrid>(limit_);
            for (size_t k = 0; k < copies_.size(); ++k) grid_->add(int(k), copies_[k].second);
        } else if (grid_) {
            grid_->add(int(copies_.size() - 1), n);
        }
    }

private:
    double limit_;
    std::vector<std::pair<int, Vector3>> copies_;
    std::unique_ptr<NormalCellGrid> grid_;
};

// Interleaved bits of the normal's coordinates, ten for each.
uint32_t mortonCode(const Vector3& n) {
    const auto spread = [](double v) {
        uint32_t q = uint32_t(std::clamp((v + 1.0) * 512.0, 0.0, 1023.0));
        q = (q | (q << 16)) & 0x030000FF;
        q = (q | (q << 8)) & 0x0300F00F;
        q = (q | (q << 4)) & 0x030C30C3;
        return (q | (q << 2)) & 0x09249249;
    };
    return spread(n.x) | (spread(n.y) << 1) | (spread(n.z) << 2);
}

// Slots for count normals in the order of a curve through space, so that a tree's boxes stay small.
template <class NormalAt>
std::vector<int> spatialSlots(size_t count, NormalAt normalAt) {
    std::vector<std::pair<uint32_t, int>> order(count);
    for (size_t k = 0; k < count; ++k) order[k] = {mortonCode(normalAt(k)), int(k)};
    std::sort(order.begin(), order.end());
    std::vector<int> slot(count);
    for (size_t k = 0; k < count; ++k) slot[order[k].second] = int(k);
    return slot;
}

} // namespace

bool walkCreaseFan(const std::vector<int>& vertex, const std::vector<Vector3>& normal, double limit, int firstCopy,
                   CreaseFanOutcome& outcome) {
    const int count = int(normal.size());
    if (!NormalCellGrid::suits(limit)) return false;
    for (const Vector3& n : normal)
        if (!NormalCellGrid::suits(n)) return false;

    // The original vertices, their corners in order.
    std::vector<FanVertex> fan;
    {
        std::vector<int> order(count);
        for (int i = 0; i < count; ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return vertex[a] != vertex[b] ? vertex[a] < vertex[b] : a < b; });
        for (int k = 0; k < count; ++k) {
            if (k == 0 || vertex[order[k]] != vertex[order[k - 1]]) {
                fan.emplace_back();
                fan.back().index = vertex[order[k]];
            }
            fan.back().arrivals.emplace_back(order[k], -1);
        }
    }

    // Where each corner goes. A corner leaves a vertex at the first corner before it that stays on that vertex,
    // came after the corner arrived, and lies across the crease from it; the corners that stay are found in
    // order, so each corner asks only about those before it.
    std::vector<Stay> stays;
    std::vector<int> finalVertex(count, -1);
    struct Departure {
        int at, corner;
    };
    for (size_t f = 0; f < fan.size(); ++f) {
        std::vector<std::pair<int, int>> arrivals = std::move(fan[f].arrivals);
        std::sort(arrivals.begin(), arrivals.end());
        std::vector<int> staying;
        // Many corners: a tree of the staying corners' faces, its slots in the order of a curve through space.
        std::unique_ptr<NormalBoxTree> tree;
        std::vector<int> slotOfArrival;
        if (arrivals.size() > kFewCorners) {
            tree = std::make_unique<NormalBoxTree>(int(arrivals.size()));
            slotOfArrival = spatialSlots(arrivals.size(), [&](size_t k) { return normal[arrivals[k].first]; });
        }
        std::vector<Departure> departures;
        for (size_t k = 0; k < arrivals.size(); ++k) {
            const auto [q, joined] = arrivals[k];
            const Vector3& n = normal[q];
            int at = -1;
            const auto first = std::upper_bound(staying.begin(), staying.end(), joined);
            if (tree) {
                // The earliest candidate settles most departures at once.
                at = first != staying.end() && n.dot(normal[*first]) < limit
                         ? *first
                         : tree->earliestBeyond(n, limit, joined + 1);
            } else {
                for (auto it = first; it != staying.end(); ++it)
                    if (n.dot(normal[*it]) < limit) {
                        at = *it;
                        break;
                    }
            }
            fan[f].stays.push_back(int(stays.size()));
            stays.push_back(Stay{int(f), q, joined, at >= 0 ? at : q});
            if (at >= 0) {
                departures.push_back(Departure{at, q});
            } else {
                if (tree) tree->set(slotOfArrival[k], n, q);
                staying.push_back(q);
                finalVertex[q] = int(f);
            }
        }
        // Copies are chosen in the order of the walk: by the corner it stands at, then by the corner moved.
        std::sort(departures.begin(), departures.end(), [](const Departure& a, const Departure& b) {
            return a.at != b.at ? a.at < b.at : a.corner < b.corner;
        });
        CopyList copies(limit);
        for (const Departure& d : departures) {
            int target = copies.firstNear(normal[d.corner]);
            if (target < 0) {
                target = int(fan.size());
                fan.emplace_back();
                fan.back().parent = int(f);
                fan.back().createdAt = d.at;
                fan.back().createdBy = d.corner;
                copies.add(target, normal[d.corner]);
            }
            fan[target].arrivals.emplace_back(d.corner, d.at);
        }
    }

    // Copies take their indices in the order the walk makes them.
    std::vector<int> made;
    for (size_t f = 0; f < fan.size(); ++f)
        if (fan[f].parent >= 0) made.push_back(int(f));
    std::sort(made.begin(), made.end(), [&](int a, int b) {
        return fan[a].createdAt != fan[b].createdAt ? fan[a].createdAt < fan[b].createdAt
                                                    : fan[a].createdBy < fan[b].createdBy;
    });
    outcome.copiedFrom.clear();
    for (size_t k = 0; k < made.size(); ++k) fan[made[k]].index = firstCopy + int(k);
    for (const int f : made) outcome.copiedFrom.push_back(fan[fan[f].parent].index);

    // Shading groups. While the walk stands at corner r, every later corner within the angle sets its current
    // vertex's group to the group of r's vertex, so a vertex ends in the group its latest such corner r read,
    // and r read the group its own vertex had then. A stay's latest such r is asked of a grid of the faces
    // passed so far when the stay ends. While stays go on, a vertex of few stays asks the grid stay by stay;
    // a vertex of many goes back from its best known r through the corners passed since, asking a tree of
    // its current stays whether the corner reaches one of them.
    std::vector<int> latest(fan.size(), -1);
    std::vector<std::vector<int>> endingAt(count), startingAt(count + 1);
    std::vector<int> slotOf(stays.size(), -1);
    std::vector<std::unique_ptr<NormalBoxTree>> trees(fan.size());
    for (size_t f = 0; f < fan.size(); ++f) {
        for (const int s : fan[f].stays) endingAt[stays[s].left].push_back(s);
        if (fan[f].stays.size() > kFewCorners)
            for (const int s : fan[f].stays) startingAt[stays[s].joined + 1].push_back(s);
    }
    // A vertex of many stays makes its tree when first asked, from the stays going on at r; the tree then
    // follows the stays as they start and end.
    const auto treeOf = [&](int f, int r) -> NormalBoxTree& {
        if (!trees[f]) {
            const std::vector<int>& own = fan[f].stays;
            trees[f] = std::make_unique<NormalBoxTree>(int(own.size()));
            const std::vector<int> slots =
                spatialSlots(own.size(), [&](size_t k) { return normal[stays[own[k]].corner]; });
            for (size_t k = 0; k < own.size(); ++k) {
                const Stay& stay = stays[own[k]];
                slotOf[own[k]] = slots[k];
                if (stay.joined < r && stay.left > r) trees[f]->fill(slots[k], normal[stay.corner], stay.joined);
            }
            trees[f]->rebuild();
        }
        return *trees[f];
    };

    std::vector<int> groupRead(count);
    NormalCellGrid passed(limit);
    // The latest corner before r within the angle of n and after the given one; the corner just before r is
    // the most frequent answer and is asked first.
    const auto latestBefore = [&](int r, const Vector3& n, int after) {
        if (r - 1 > after && n.dot(normal[r - 1]) >= limit) return r - 1;
        return passed.latestNear(n, after);
    };
    for (int r = 0; r < count; ++r) {
        for (const int s : startingAt[r])
            if (trees[stays[s].vertex])
                trees[stays[s].vertex]->set(slotOf[s], normal[stays[s].corner], stays[s].joined);
        for (const int s : endingAt[r]) {
            // The faces a stay ending here can meet are all passed.
            const int f = stays[s].vertex;
            latest[f] = std::max(latest[f], latestBefore(r, normal[stays[s].corner], stays[s].joined));
            // Every stay ending after its vertex's tree was made is in the tree.
            if (trees[f]) trees[f]->clear(slotOf[s]);
        }
        const int f = finalVertex[r];
        int writer = latest[f];
        if (fan[f].stays.size() <= kFewCorners) {
            for (const int s : fan[f].stays)
                if (stays[s].joined < r && stays[s].left > r)
                    writer = std::max(writer, latestBefore(r, normal[stays[s].corner], stays[s].joined));
        } else if (writer < r - 1) {
            const NormalBoxTree& tree = treeOf(f, r);
            for (int w = r - 1; w > writer && !tree.empty(); --w)
                if (tree.anyWithin(normal[w], limit, w)) {
                    writer = w;
                    break;
                }
        }
        groupRead[r] = writer >= 0 ? groupRead[writer] : fan[f].index;
        passed.add(r, normal[r]);
    }

    outcome.vertexOf.resize(count);
    for (int i = 0; i < count; ++i) outcome.vertexOf[i] = fan[finalVertex[i]].index;
    outcome.shadingGroups.clear();
    for (size_t f = 0; f < fan.size(); ++f)
        outcome.shadingGroups.emplace_back(fan[f].index, latest[f] >= 0 ? groupRead[latest[f]] : fan[f].index);
    return true;
}
