// ProfileProperty: the materials along the shapes of a bevel cross-section.
#include "extrude/ProfileProperty.h"

#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"

#include <cmath>

namespace {

// The cast is unchecked. The handlers below are registered in ProfileProperty's own keyword table,
// so the object they receive has to be a ProfileProperty.
ProfileProperty* asProperty(CommandEnabler* object) {
    return static_cast<ProfileProperty*>(object);
}

int readInterval(CommandIO* io, CommandEnabler* object) {
    int shape = 0, material = 0;
    double start = 0.0, end = 0.0;
    if (io->readSwitch(&shape) != 0 || io->readDouble(&start) != 0 || io->readDouble(&end) != 0 ||
        io->readSwitch(&material) != 0) {
        return -1;
    }
    // Written with negations so that a NaN start or end is refused too. The check comes before the
    // property is touched, so a refused line leaves no new entry behind.
    if (!(start >= 0.0) || !(end <= 1.0) || start >= end) return -1;
    ProfileProperty* property = asProperty(object);
    // addEntry reports only a status, hence the second lookup. The entry stays even if setInterval
    // then finds no place for the line.
    if (property->findEntry(shape) == nullptr) property->addEntry(shape);
    property->findEntry(shape)->setInterval(start, end, material);
    return 0;
}

// The block closes whatever class name follows "end"; only a missing token fails.
int readEnd(CommandIO* io, CommandEnabler*) {
    char token[64];
    if (io->readToken(token, sizeof token) != 0) return -1;
    io->popObject();
    return 0;
}

bool near(double a, double b) {
    return std::fabs(a - b) <= ProfileProperty::kMatchTolerance;
}

} // namespace

// Index of the interval that ends at x, or -1. The match is exact, so x must be the stored value,
// and the last interval's end does not count because nothing follows it.
int ProfileProperty::ShapeIntervals::findBoundary(double x) const {
    for (int i = 0; i + 1 < intervals.count(); ++i) {
        if (intervals[i].end == x) return i;
    }
    return -1;
}

// With i >= 0 and x between the outer ends of intervals i and i + 1, this tests moving their
// shared boundary; x closer than kMinInterval to an outer end is set back to the present boundary.
// Otherwise, as with i = -1, x is tested as a new boundary and left unchanged.
bool ProfileProperty::ShapeIntervals::canPlaceBoundary(int i, double& x) const {
    int n = intervals.count();
    if (i > n - 2) return false;
    if (i >= 0 && x >= intervals[i].start && x <= intervals[i + 1].end) {
        if (intervals[i].start + kMinInterval <= x && x <= intervals[i + 1].end - kMinInterval) return true;
        x = intervals[i].end;
        return false;
    }
    for (int k = 0; k < n; ++k) {
        if (x == intervals[k].start || x == intervals[k].end) return false;
    }
    for (int k = 0; k < n; ++k) {
        if (x > intervals[k].start && x < intervals[k].end) {
            return x - intervals[k].start >= kMinInterval && intervals[k].end - x >= kMinInterval;
        }
    }
    return true;
}

// Both halves keep the material. The strict comparisons refuse an x on an existing boundary with
// -1, so no empty interval arises.
int ProfileProperty::ShapeIntervals::splitAt(double x) {
    for (int k = 0; k < intervals.count(); ++k) {
        MtlInterval& interval = intervals[k];
        if (interval.start < x && x < interval.end) {
            MtlInterval after{x, interval.end, interval.material};
            interval.end = x;
            intervals.insertAfter(after, k);
            return 0;
        }
    }
    return -1;
}

// Only the sign of take matters. With 0..0.4 in material 1 and 0.4..1 in material 2, take -1
// refuses and changes nothing, while take 0 leaves 0..1 in material 2.
int ProfileProperty::ShapeIntervals::mergeAt(int i, int take) {
    if (i < 0 || i > intervals.count() - 2) return -1;
    if (intervals[i].material != intervals[i + 1].material && take < 0) return -1;
    intervals[i].end = intervals[i + 1].end;
    if (take >= 0) intervals[i].material = intervals[i + 1].material;
    intervals.removeAt(i + 1, 1);
    return 0;
}

void ProfileProperty::ShapeIntervals::moveBoundary(int i, double x, int material) {
    if (i < 0 || i > intervals.count() - 2) return;
    if (x >= intervals[i].start && x <= intervals[i + 1].end) {
        intervals[i].end = x;
        intervals[i + 1].start = x;
        return;
    }
    // The boundary leaves its two neighbours: interval i is absorbed by the next one and x splits
    // whichever interval holds it. Moving 0.3 to 0.8 in 0..0.3..0.6..1 gives 0..0.6..0.8..1. If x
    // falls on an existing boundary, splitAt refuses and the list ends up one shorter.
    intervals[i + 1].start = intervals[i].start;
    if (material >= 0) intervals[i + 1].material = material;
    intervals.removeAt(i, 1);
    splitAt(x);
}

void ProfileProperty::ShapeIntervals::setInterval(double start, double end, int material) {
    const MtlInterval added{start, end, material};
    for (int k = 0; k < intervals.count(); ++k) {
        MtlInterval& interval = intervals[k];
        if (near(interval.start, start) && near(interval.end, end)) {
            interval.material = material;
            return;
        }
        // A line from the start that reaches past the first interval would turn that interval inside out: like
        // any line that matches no interval, it changes nothing.
        if (k == 0 && start <= kMatchTolerance && end < interval.end) {
            // The neighbour is shortened before the insertion, since inserting may move the
            // elements the reference points at.
            interval.start = end;
            intervals.insertAfter(added, -1);
            return;
        }
        if (near(start, interval.end)) {
            if (k == intervals.count() - 1) {
                intervals.append(added);
                return;
            }
            MtlInterval& next = intervals[k + 1];
            if (near(end, next.end)) {
                next.material = material;
            } else if (end < next.end) {
                next.start = end;
                intervals.insertAfter(added, k);
            }
            return;
        }
    }
}

void ProfileProperty::ShapeIntervals::reset() {
    intervals.setCount(0);
    intervals.append(MtlInterval{});
}

// The pointer leads into entries_, so it should not be kept across a call that adds entries.
ProfileProperty::ShapeIntervals* ProfileProperty::findEntry(int shapeIndex) {
    for (ShapeIntervals& entry : entries_) {
        if (entry.shapeIndex == shapeIndex) return &entry;
    }
    return nullptr;
}

int ProfileProperty::addEntry(int shapeIndex) {
    if (findEntry(shapeIndex) != nullptr) return -1;
    entries_.append(ShapeIntervals(shapeIndex));
    return 0;
}

void ProfileProperty::resetToDefault() {
    // Every letter of a title makes a style with two of these, so the one entry is set where it stands: appending
    // a copy grew the empty array by its step, four entries each making its own intervals, besides the copy's.
    if (entries_.capacity() == 0) entries_.reserve(1);
    entries_.setCount(1);
    // The element may be one used before, so each of its fields is set again.
    ShapeIntervals& only = entries_[0];
    for (int& each : only.reserved) each = -1;
    only.shapeIndex = 0;
    only.reset();
}

// Entries are compared by position and only by their interval limits, within the tolerance; shape
// indices and materials play no part.
bool ProfileProperty::equals(const ProfileProperty& other) const {
    if (entries_.count() != other.entries_.count()) return false;
    for (int e = 0; e < entries_.count(); ++e) {
        const DynArray<MtlInterval>& a = entries_[e].intervals;
        const DynArray<MtlInterval>& b = other.entries_[e].intervals;
        if (a.count() != b.count()) return false;
        for (int k = 0; k < a.count(); ++k) {
            if (!near(a[k].start, b[k].start) || !near(a[k].end, b[k].end)) return false;
        }
    }
    return true;
}

// A negative count is treated as zero, which still yields a non-null array. The caller owns it and
// releases it with delete[].
MtlInterval* ProfileProperty::newIntervalArray(int n) {
    return new MtlInterval[n > 0 ? n : 0];
}

// Lines go out in list order, which setInterval needs to rebuild the list. Six decimals round the
// limits, which is why reading matches them with a tolerance.
int ProfileProperty::writeBody(CommandIO* io) {
    for (const ShapeIntervals& entry : entries_) {
        for (const MtlInterval& interval : entry.intervals) {
            io->writeFormattedLine("mtlInterval %d %.6f %.6f %d\n", entry.shapeIndex, interval.start, interval.end,
                                   interval.material);
        }
    }
    return 0;
}

NameTable* ProfileProperty::keywordTable() {
    static KeywordTable keywords([](NameTable& table) {
        registerKeywordIn(table, "mtlInterval", readInterval);
        registerKeywordIn(table, "end", readEnd);
    });
    return keywords.table();
}
