#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/DynArray.h"

// Columns of equal width across [low, high]; the column of a coordinate is monotone in it, values beyond either
// end fall in the end columns, and a NaN falls in the first. An empty or unbounded extent is one column wide.
class ColumnMap {
public:
    ColumnMap(double low, double high, int32_t columns) : low_(low), last_(columns - 1.0) {
        const double width = high - low;
        if (width > 0.0 && std::isfinite(width)) scale_ = columns / width;
    }
    int32_t column(double at) const {
        const double offset = (at - low_) * scale_;
        // Written so that a NaN lands in the first column rather than in an undefined conversion.
        return offset > 0.0 ? static_cast<int32_t>(std::min(offset, last_)) : 0;
    }

private:
    double low_, last_;
    double scale_ = 0.0;
};

// Items 0..n-1 filed by column (columnOf(i) in 0..columns-1): place(k, i) puts item i at place k of the caller's
// list, which then holds them column by column, those of a column in their order, and column c's run starts at
// firstIn[c], firstIn[columns] being n. Counted per column, summed into where each column ends, then placed from
// the ends down, which leaves each entry at the start of its run. The caller keeps the list and the starts, so
// that it can file what it reads next to each other and share one block with its other working arrays.
template <class ColumnOf, class Place>
void fileByColumn(int32_t n, int32_t columns, ColumnOf columnOf, int32_t* firstIn, Place place) {
    std::fill_n(firstIn, columns + 1, 0);
    for (int32_t i = 0; i < n; ++i) ++firstIn[columnOf(i)];
    for (int32_t c = 1; c < columns; ++c) firstIn[c] += firstIn[c - 1];
    firstIn[columns] = n;
    for (int32_t i = n - 1; i >= 0; --i) place(--firstIn[columnOf(i)], i);
}
