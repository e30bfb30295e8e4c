#pragma once
// Every call of the convex decomposition looks for its piece past the settled edges, stepping over deleted
// edges and over starts whose walk stops at its second corner as remembered, and each of those steps is charged
// to the work bound. On a large shape the same long runs of such starts lie between the settled edges and the
// next piece in call after call, and stepping over them again costs far more than anything else the call does.
//
// A step goes from just past one live edge over the deleted edges after it to the next live edge and tests
// that edge's remembered stop. This index keeps, for each live edge whose step found it stopping, the work the
// step was charged (the hops over the deleted edges and the stop test), recorded only when the step changed
// nothing it read (its hops found their shortcuts in place): stepping it again charges the same work and
// leaves everything as it was, for as long as nothing it read changes. The decomposition reports every edge
// whose deletion, links, remembered stop or shortcut change, which makes the step that read it unverified. A
// scan then steps over a whole run of verified steps at once, charged their summed work, up to the first step
// not verified or as far as the work left allows, and steps on from there as it did before.

#include <cstdint>
#include <vector>

class StopScanIndex {
public:
    // Edges [0, edges) with those not live named by deleted(context, edge): no step verified.
    using DeletedTest = bool (*)(const void* context, int32_t edge);
    void reset(int32_t edges, DeletedTest deleted, const void* context);
    // What a step to this live edge reads about it (its links, its remembered stop, the shortcuts over the
    // deleted edges before it) changed.
    void touch(int32_t edge);
    // The edge was deleted: the step over it to the next live edge is no longer verified.
    void erase(int32_t edge);
    // How many reports there have been; a step that caused none left everything it read as it found it.
    int64_t reports() const { return reports_; }
    // The step from start (just past a live edge, or 0) over deleted edges to the live edge stop, whose walk
    // stops at its second corner, was charged charge and changed nothing.
    void verify(int32_t start, int32_t stop, int64_t charge);
    // Where a scan from 'from' (just past a live edge, or 0) comes to after the verified steps that follow one
    // another from there and whose summed work stays within room: the start of the first step it has to take
    // itself. Their work is added to *charged; 'from' when there is none.
    int32_t skipVerified(int32_t from, int64_t room, int64_t* charged) const;

private:
    // A bit per edge, with a bit per word of them that is set where the word is not zero, so that a search
    // for the next or last set bit passes 4,096 clear ones at a time.
    struct Bits {
        std::vector<uint64_t> words, summary;
        void resize(int32_t bits, bool value);
        bool test(int32_t k) const { return (words[k / 64] >> (k % 64)) & 1; }
        void set(int32_t k);
        void clear(int32_t k);
        void clearRange(int32_t begin, int32_t end);
        // The first set bit in [from, end), or -1.
        int32_t next(int32_t from, int32_t end) const;
        // The last set bit before end, or -1.
        int32_t last(int32_t end) const;
    };
    void grow(int32_t edges) {
        if (edges > capacity_) growTo(edges);
    }
    void growTo(int32_t edges);
    // Counts a report about the edge and forgets the verified step ending there; whether there was one.
    bool forgetStep(int32_t edge);
    void addCharge(int32_t edge, int64_t delta);
    // The work of the verified steps ending before edge end.
    int64_t chargeBefore(int32_t end) const;
    // The largest end whose chargeBefore(end) is at most limit.
    int32_t lastEndWithin(int64_t limit) const;

    int32_t capacity_ = 0; // a power of two
    // Live edges no verified step ends at; verified steps' ends; deleted edges reported since a step over them
    // was last verified. A scan passes only edges in none of them but the ends.
    Bits open_, stops_, erased_;
    std::vector<int64_t> charge_; // per edge where a verified step ends
    std::vector<int64_t> sums_;   // a Fenwick tree over charge_
    int64_t reports_ = 0;
};
