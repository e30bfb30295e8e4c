// VellLayerList: the rows of a cleared list, kept for the next rebuild.
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"

#include <initializer_list>

namespace {

// The slot of the kinds that are kept: the Object List's and the timeline's rows. A render-queue row owns its
// item and status pictures, and the queue is short: it is deleted as before.
int spareSlotOf(int kind) {
    if (kind == VellLayer::kObjectRow) return 0;
    if (kind == VellLayer::kTrackRow) return 1;
    return -1;
}

} // namespace

bool VellLayerList::keepSpareRow(VellLayer* row) {
    const int slot = spareSlotOf(row->kind());
    if (slot < 0) return false;
    row->clearForReuse();
    (row->isRealized() ? spareMadeRows_ : spareUnmadeRows_)[slot].append(row);
    return true;
}

VellLayer* VellLayerList::takeSpareRow(int kind) {
    const int slot = spareSlotOf(kind);
    if (slot < 0) return nullptr;
    for (DynArray<VellLayer*>* spares : {&spareMadeRows_[slot], &spareUnmadeRows_[slot]}) {
        if (spares->isEmpty()) continue;
        VellLayer* row = (*spares)[spares->count() - 1];
        spares->removeAt(spares->count() - 1, 1);
        // A rebuild takes thousands in turn: the cache is asked ahead for the ones it takes next.
        if (spares->count() > VellLayer::kRowsFetchedAhead)
            (*spares)[spares->count() - 1 - VellLayer::kRowsFetchedAhead]->prefetchFields();
        return row;
    }
    return nullptr;
}

void VellLayerList::deleteSpareRows() {
    for (int slot = 0; slot < kSpareKinds; ++slot) {
        // The bottom of each stack was made last.
        for (DynArray<VellLayer*>* spares : {&spareUnmadeRows_[slot], &spareMadeRows_[slot]}) {
            for (VellLayer* row : *spares) delete row;
            spares->freeStorage();
        }
    }
}
