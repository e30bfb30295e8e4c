// The Object List panel's layer list, so far its object rows in list order (nested rows included, parents
// before their children); each row's visibility, solo, ghost and lock state is the object's own node flags.
#pragma once

#include "foundation/DynArray.h"
#include "foundation/NameRef.h"

class VellLayerList {
public:
    void addObjectRow(const NameRef& object) { rows_.append(object); }
    void clear() { rows_.clear(); }
    int rowCount() const { return rows_.count(); }
    const NameRef& objectRowAt(int index) const { return rows_[index]; }
    // Drops the rows whose member no longer exists; true when any went.
    bool removeVanishedRows() {
        bool removed = false;
        for (int i = rows_.count() - 1; i >= 0; --i)
            if (rows_[i].target() == nullptr) {
                rows_.removeAt(i, 1);
                removed = true;
            }
        return removed;
    }

private:
    DynArray<NameRef> rows_;
};
