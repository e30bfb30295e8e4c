#pragma once
// The bytes the test program holds through operator new, counted exactly (whatever the allocator does with
// pages and freed blocks), and their highest point since a mark: the memory tests of the model readers measure
// with it, so that their bounds hold on any machine and in any test order.

#include <cstddef>

// Resets the highest point to what is held now and answers that.
size_t markHeapPeak();
// The highest the held bytes rose since the last mark.
size_t heapPeakSinceMark();
