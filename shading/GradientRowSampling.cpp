// Rows of gradient positions sampled at once: each position first finds what it mixes (two colours of the stop
// table and how far between them), then the components of the whole row are mixed in one pass. The arithmetic
// is that of the one-position sampling, step for step, so the values agree to the bit.
#include <algorithm>
#include <cstdint>

#include "shading/Gradient.h"
#include "shading/GradientFold.h"
#include "shading/GradientPairTable.h"

namespace {

constexpr double kTo01 = 0.00001525902189669642; // 1 / 65535
// Rows are mixed in pieces of this many positions, so that the spans live on the stack.
constexpr int kPiece = 256;

// Where each position of a row falls: the entry it mixes and its place (0 for the entries of one colour).
struct RowSpans {
    int entry[kPiece];
    double place[kPiece];
};

// A row's positions brought into 0..1 by the outer edges, once for both lists (the stop count only decides the
// markers, which rows do not give).
struct FoldedRow {
    double position[kPiece];
    bool black[kPiece];
};

template <int outerEdges>
void foldRowAs(const double* positions, int count, double offset, FoldedRow& row) {
    for (int k = 0; k < count; ++k) {
        const gradientedges::Folded f = gradientedges::fold(positions[k], offset, outerEdges, 0);
        row.position[k] = f.position;
        row.black[k] = f.black;
    }
}

void foldRow(const double* positions, int count, double offset, int outerEdges, FoldedRow& row) {
    switch (outerEdges) {
    case Gradient::kEdgeRepeat: return foldRowAs<Gradient::kEdgeRepeat>(positions, count, offset, row);
    case Gradient::kEdgeMirror: return foldRowAs<Gradient::kEdgeMirror>(positions, count, offset, row);
    case Gradient::kEdgeClamp: return foldRowAs<Gradient::kEdgeClamp>(positions, count, offset, row);
    case Gradient::kEdgeNone: return foldRowAs<Gradient::kEdgeNone>(positions, count, offset, row);
    default: return foldRowAs<0>(positions, count, offset, row);
    }
}

void findEntries(const GradientStopIndex& index, const FoldedRow& row, int count, RowSpans& spans) {
    const int n = index.stopCount;
    const int pairs = index.pairCount();
    const double first = n > 0 ? index.positions.front() : 0.0, last = n > 0 ? index.positions.back() : 0.0;
    for (int k = 0; k < count; ++k) {
        const double e = row.position[k];
        int entry;
        if (row.black[k])
            entry = index.blackEntry();
        else if (n == 0)
            entry = index.whiteEntry();
        else if (e <= first)
            entry = index.stopEntry(0);
        else if (e >= last)
            entry = index.stopEntry(n - 1);
        else if (e != e) // not a number
            entry = index.blackEntry();
        else {
            const int j = index.stopsBefore(e);
            entry = e == index.positions[static_cast<size_t>(j)] ? index.stopEntry(j) : j - 1;
        }
        spans.entry[k] = entry;
        spans.place[k] = entry < pairs ? e : 0.0;
    }
}

// Between equal ends the mix is that value; the sum could land a rounding step under it. Every mix lies in
// 0..65535, so the 32-bit truncation is the 64-bit one.
inline uint16_t mixed(double from, double to, double p) {
    const double v = from == to ? from : to * p + (1.0 - p) * from;
    return static_cast<uint16_t>(static_cast<int32_t>(v));
}

// The mix of each position in its entry, as the one-position sampling makes it, for the first `components`
// components (3 colours, or the opacity's red alone).
template <int components>
void mixEntries(const GradientStopIndex& index, double smoothness, const RowSpans& spans, int count, uint16_t* out) {
    const double s = smoothness;
    const GradientStopIndex::Entry* entries = index.entries.data();
    for (int k = 0; k < count; ++k) {
        const GradientStopIndex::Entry& en = entries[spans.entry[k]];
        const double t = (spans.place[k] - en.position) * en.pair.inverseSpan;
        const double u = t * (1.0 - s) + s * (3.0 * t * t - 2.0 * t * t * t);
        const double m = en.midPoint;
        const bool firstPart = u <= m;
        const double* from = firstPart ? en.pair.start : en.pair.middle;
        const double* to = firstPart ? en.pair.middle : en.pair.end;
        double p = firstPart ? u * en.pair.inverseToMiddle : m == 1.0 ? u - m : (u - m) * en.pair.inverseFromMiddle;
        // A colour between two stops lies between them, whatever a damaged smoothness or midpoint says.
        p = p >= 0.0 ? p : 0.0;
        p = p > 1.0 ? 1.0 : p;
        for (int c = 0; c < components; ++c) out[components * k + c] = mixed(from[c], to[c], p);
    }
}

// The opacity of each position (the red of the opacity stops' mix).
void opacitiesOfRow(const Gradient& gradient, const GradientPairTable& table, const FoldedRow& row, int count,
                    uint16_t* levels) {
    if (table.opacityConstant) {
        // Black where the edges make it or the position is not a number (an empty list gives its white even
        // there, but for the edges), else the one opacity.
        const bool stops = gradient.opacityStops.count() > 0;
        for (int k = 0; k < count; ++k) {
            const bool black = row.black[k] || (stops && row.position[k] != row.position[k]);
            levels[k] = black ? uint16_t(0) : table.opacityValue;
        }
        return;
    }
    RowSpans spans;
    findEntries(table.opacityIndex, row, count, spans);
    mixEntries<1>(table.opacityIndex, gradient.interpSmoothness, spans, count, levels);
}

void coloursOfRow(const Gradient& gradient, const GradientPairTable& table, const FoldedRow& row, int count,
                  uint16_t* rgb) {
    RowSpans spans;
    findEntries(table.colorIndex, row, count, spans);
    mixEntries<3>(table.colorIndex, gradient.interpSmoothness, spans, count, rgb);
}

bool rowsServed(const Gradient& gradient, const GradientPairTable& table) {
    return table.serves(gradient) && table.colorIndex.rowReady && table.opacityIndex.rowReady;
}

} // namespace

void Gradient::sampleRGBARow(const double* positions, int count, double offset, int outerEdges, float* rgba,
                             const GradientPairTable& table) const {
    if (!rowsServed(*this, table)) {
        for (int k = 0; k < count; ++k) sampleRGBA(positions[k], offset, outerEdges, rgba + 4 * k, table);
        return;
    }
    uint16_t rgb[3 * kPiece], levels[kPiece];
    for (int start = 0; start < count; start += kPiece) {
        const int n = std::min(kPiece, count - start);
        FoldedRow row;
        foldRow(positions + start, n, offset, outerEdges, row);
        coloursOfRow(*this, table, row, n, rgb);
        opacitiesOfRow(*this, table, row, n, levels);
        float* out = rgba + 4 * start;
        for (int k = 0; k < n; ++k) {
            out[4 * k] = static_cast<float>(rgb[3 * k] * kTo01);
            out[4 * k + 1] = static_cast<float>(rgb[3 * k + 1] * kTo01);
            out[4 * k + 2] = static_cast<float>(rgb[3 * k + 2] * kTo01);
            out[4 * k + 3] = static_cast<float>(levels[k] * kTo01);
        }
    }
}

void Gradient::sampleColorAndOpacityRow(const double* positions, int count, double offset, int outerEdges,
                                        uint16_t* rgb, double* opacity, const GradientPairTable& table) const {
    if (!rowsServed(*this, table)) {
        for (int k = 0; k < count; ++k)
            sampleColorAndOpacity(positions[k], offset, outerEdges, rgb + 3 * k, opacity[k], table);
        return;
    }
    uint16_t levels[kPiece];
    for (int start = 0; start < count; start += kPiece) {
        const int n = std::min(kPiece, count - start);
        FoldedRow row;
        foldRow(positions + start, n, offset, outerEdges, row);
        coloursOfRow(*this, table, row, n, rgb + 3 * start);
        opacitiesOfRow(*this, table, row, n, levels);
        for (int k = 0; k < n; ++k) opacity[start + k] = levels[k] / 65535.0;
    }
}
