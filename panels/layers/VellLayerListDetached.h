#pragma once

#include "foundation/DynArray.h"
#include "panels/layers/VellLayerList.h"

// Rows taken out of the tree by an operation under way. Whatever happens on the way (an allocation failure
// included), the rows still out of the tree when the operation ends go back to the end of the top level, so that
// no row is lost or left without an owner.
class VellLayerList::DetachedRows {
public:
    DetachedRows(VellLayerList& list, const DynArray<VellLayer*>& rows) : list_(list) {
        for (VellLayer* row : rows) rows_.append(row);
    }
    ~DetachedRows();
    DetachedRows(const DetachedRows&) = delete;
    DetachedRows& operator=(const DetachedRows&) = delete;
    void add(VellLayer* row) { rows_.append(row); }
    // A row deleted by the operation itself is no longer held.
    void forget(VellLayer* row) {
        const int at = rows_.indexOf(row);
        if (at >= 0) rows_.removeAt(at, 1);
    }

private:
    VellLayerList& list_;
    DynArray<VellLayer*> rows_{0, 10};
};
