// StopScanIndex: the verified steps over stopping starts and deleted edges, stepped over in bulk.
#include "geometry/StopScanIndex.h"

#include <algorithm>
#include <bit>

namespace {
constexpr int32_t kWordBits = 64;
// The bits of a word from bit k on, and those up to bit k.
constexpr uint64_t fromBit(int32_t k) {
    // Here k must lie in 0..63, since a shift by the full 64 bits is undefined; callers pass a
    // remainder by kWordBits.
    return ~0ull << k;
}
constexpr uint64_t upToBit(int32_t k) {
    return ~0ull >> (kWordBits - 1 - k);
}
} // namespace

// Capacities are multiples of 64, so the division drops no bits. Words already there keep their
// contents; value fills just the new ones, which are then marked in the summary.
void StopScanIndex::Bits::resize(int32_t bits, bool value) {
    const size_t oldWords = words.size(), newWords = size_t(bits) / kWordBits;
    words.resize(newWords, value ? ~0ull : 0ull);
    summary.resize((newWords + kWordBits - 1) / kWordBits, 0ull);
    if (value)
        for (size_t w = oldWords; w < newWords; ++w) summary[w / kWordBits] |= 1ull << (w % kWordBits);
}

void StopScanIndex::Bits::set(int32_t k) {
    const int32_t w = k / kWordBits;
    words[w] |= 1ull << (k % kWordBits);
    summary[w / kWordBits] |= 1ull << (w % kWordBits);
}

void StopScanIndex::Bits::clear(int32_t k) {
    const int32_t w = k / kWordBits;
    words[w] &= ~(1ull << (k % kWordBits));
    // The summary bit stands for all 64 bits of the word, so it goes only with the last of them.
    if (words[w] == 0) summary[w / kWordBits] &= ~(1ull << (w % kWordBits));
}

void StopScanIndex::Bits::clearRange(int32_t begin, int32_t end) {
    for (int32_t k = next(begin, end); k >= 0; k = next(k, end)) {
        // Works a word at a time from the first set bit: with every bit set, clearing [60, 130)
        // takes bits 60..63, then 64..127, then 128..129.
        const int32_t w = k / kWordBits, lastInWord = std::min(end - 1, w * kWordBits + kWordBits - 1);
        words[w] &= ~(fromBit(k % kWordBits) & upToBit(lastInWord % kWordBits));
        if (words[w] == 0) summary[w / kWordBits] &= ~(1ull << (w % kWordBits));
        if (lastInWord + 1 >= end) break;
        k = lastInWord; // next(k) looks from k on, and bit k is clear now
    }
}

int32_t StopScanIndex::Bits::next(int32_t from, int32_t end) const {
    end = std::min(end, int32_t(words.size()) * kWordBits);
    if (from >= end) return -1;
    int32_t w = from / kWordBits;
    int32_t found = -1;
    if (const uint64_t bits = words[w] & fromBit(from % kWordBits); bits != 0) {
        found = w * kWordBits + std::countr_zero(bits);
    } else {
        // The rest of the first word is clear, so the search moves to the next word and from here
        // on reads the summary.
        if (++w * kWordBits >= end) return -1;
        int32_t s = w / kWordBits;
        const int32_t lastSummary = (end - 1) / kWordBits / kWordBits;
        uint64_t marks = summary[s] & fromBit(w % kWordBits);
        while (marks == 0) {
            if (++s > lastSummary) return -1;
            marks = summary[s];
        }
        w = s * kWordBits + std::countr_zero(marks);
        // A marked word is not zero, so countr_zero gives a bit inside it.
        found = w * kWordBits + std::countr_zero(words[w]);
    }
    // The summary knows nothing of end: with only bit 100 set, next(0, 70) finds 100 and must
    // answer -1.
    return found < end ? found : -1;
}

int32_t StopScanIndex::Bits::last(int32_t end) const {
    if (end <= 0) return -1;
    // From here on k is the last bit that may be returned, so the masks include it.
    const int32_t k = std::min(end, int32_t(words.size()) * kWordBits) - 1;
    int32_t w = k / kWordBits;
    if (const uint64_t bits = words[w] & upToBit(k % kWordBits); bits != 0)
        return w * kWordBits + kWordBits - 1 - std::countl_zero(bits);
    if (--w < 0) return -1;
    int32_t s = w / kWordBits;
    uint64_t marks = summary[s] & upToBit(w % kWordBits);
    while (marks == 0) {
        if (--s < 0) return -1;
        marks = summary[s];
    }
    w = s * kWordBits + kWordBits - 1 - std::countl_zero(marks);
    return w * kWordBits + kWordBits - 1 - std::countl_zero(words[w]);
}

void StopScanIndex::reset(int32_t edges, DeletedTest deleted, const void* context) {
    capacity_ = 0;
    open_ = Bits();
    stops_ = Bits();
    erased_ = Bits();
    charge_.clear();
    sums_.clear();
    reports_ = 0;
    grow(edges);
    for (int32_t e = 0; e < edges; ++e)
        if (deleted(context, e)) open_.clear(e);
}

// Doubling from 64 keeps the capacity a power of two, which the descent in lastEndWithin relies
// on.
void StopScanIndex::growTo(int32_t edges) {
    int32_t capacity = std::max(capacity_, kWordBits);
    while (capacity < edges) capacity *= 2;
    // Edges are appended live, so those the index has not seen yet are open.
    open_.resize(capacity, true);
    stops_.resize(capacity, false);
    erased_.resize(capacity, false);
    charge_.resize(capacity, 0);
    capacity_ = capacity;
    // The Fenwick tree is built again in one pass over the charges.
    sums_.assign(size_t(capacity) + 1, 0);
    for (int32_t i = 1; i <= capacity; ++i) {
        sums_[i] += charge_[i - 1];
        // Node i hands its finished sum to the next node covering it: 5 to 6, 6 to 8. Lower nodes
        // have already added theirs by then.
        const int32_t parent = i + (i & -i);
        if (parent <= capacity) sums_[parent] += sums_[i];
    }
}

void StopScanIndex::addCharge(int32_t edge, int64_t delta) {
    charge_[edge] += delta;
    // Edge 4 is node 5, so its change goes to nodes 5, 6, 8, 16 and so on up to the capacity.
    for (int32_t i = edge + 1; i <= capacity_; i += i & -i) sums_[i] += delta;
}

int64_t StopScanIndex::chargeBefore(int32_t end) const {
    int64_t sum = 0;
    // For end 6 this adds node 6 (edges 4 and 5) and node 4 (edges 0 to 3).
    for (int32_t i = end; i > 0; i -= i & -i) sum += sums_[i];
    return sum;
}

int32_t StopScanIndex::lastEndWithin(int64_t limit) const {
    // Charges are never negative, so the sums before successive ends never decrease.
    int32_t end = 0;
    // Takes each halved step whose node still fits. With charges 5 at edge 2 and 4 at edge 9 and a
    // limit of 7, it takes 8, leaving 2, refuses 4 and 2, takes 1 and returns 9.
    for (int32_t step = capacity_; step > 0; step /= 2) {
        if (end + step <= capacity_ && sums_[end + step] <= limit) {
            end += step;
            limit -= sums_[end];
        }
    }
    return end;
}

bool StopScanIndex::forgetStep(int32_t edge) {
    // Counted even where no step was verified, since reports() tells of any report.
    ++reports_;
    grow(edge + 1);
    if (!stops_.test(edge)) return false;
    stops_.clear(edge);
    addCharge(edge, -charge_[edge]);
    return true;
}

void StopScanIndex::touch(int32_t edge) {
    if (edge < 0) return;
    // A live edge that loses its step becomes open. One that is neither an end nor open is a
    // deleted edge, and marking it erased halts scans before the step over it.
    if (forgetStep(edge))
        open_.set(edge);
    else if (!open_.test(edge))
        erased_.set(edge);
}

void StopScanIndex::erase(int32_t edge) {
    if (edge < 0) return;
    forgetStep(edge);
    open_.clear(edge);
    erased_.set(edge);
}

void StopScanIndex::verify(int32_t start, int32_t stop, int64_t charge) {
    grow(stop + 1);
    // The step has just passed over these deleted edges, so they no longer hold a scan back.
    erased_.clearRange(start, stop);
    open_.clear(stop);
    stops_.set(stop);
    // Adding the difference replaces the old charge: verifying again with 7 where 5 is stored adds
    // 2.
    addCharge(stop, charge - charge_[stop]);
}

int32_t StopScanIndex::skipVerified(int32_t from, int64_t room, int64_t* charged) const {
    if (from >= capacity_ || room <= 0) return from;
    const int32_t open = open_.next(from, capacity_);
    // A run ends at the first open or erased edge, whichever comes first. With ends at 5 (charge
    // 2) and 9 (charge 4), an open edge at 12 and a room of 5, a scan from 3 cannot afford 6, so
    // it falls back to edge 5, adds 2 and returns 6.
    int32_t unverified = open < 0 ? capacity_ : open;
    if (unverified == from) return from;
    const int32_t erased = erased_.next(from, unverified);
    if (erased >= 0) unverified = erased;
    int32_t stop = stops_.last(unverified);
    if (stop < from) return from;
    const int64_t before = chargeBefore(from);
    int64_t sum = chargeBefore(stop + 1) - before;
    if (sum > room) {
        // The work bound ends the run first: at the last step whose work still fits.
        stop = stops_.last(lastEndWithin(before + room));
        if (stop < from) return from;
        sum = chargeBefore(stop + 1) - before;
    }
    *charged += sum;
    // Just past the last end rather than at the unverified edge, so the caller's own step still
    // covers, and is charged for, the deleted edges between.
    return stop + 1;
}
