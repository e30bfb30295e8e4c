// VellLayerList: the diagnostic dump of the row tree and the small queries over the top-level rows.
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"

#include "foundation/PrivateScratchFile.h"
#include "toolkit/ovRect.h"
#include "toolkit/ovScrollbar.h"

namespace {

constexpr char kDumpTitle[] = "Layer List Dump";
constexpr char kDumpPrefix[] = "kinemora-layers-";

} // namespace

int VellLayerList::topRow() const {
    return scrollBar_ != nullptr ? scrollBar_->position() : topRow_;
}

VellLayer* VellLayerList::firstTopRowWithSelection() const {
    for (VellLayer* row : rows_)
        if (row->isSelected() || row->isAnySelected()) return row;
    return nullptr;
}

bool VellLayerList::anyRowNamed(const char* text) const {
    for (const VellLayer* row : rows_)
        if (row->containsName(text)) return true;
    return false;
}

void VellLayerList::selectOnlyTopRow(int index) {
    if (index < 0 || index >= rows_.count()) return;
    for (VellLayer* row : rows_) row->setRowSelected(false);
    rows_[index]->setRowSelected(true);
}

bool VellLayerList::isTopRowSelected(int index) const {
    if (index < 0 || index >= rows_.count()) return false;
    return rows_[index]->isMemberSelected(false, nullptr);
}

void VellLayerList::removeNestedRows(DynArray<VellLayer*>& rows) {
    // From the last, each row still listed removes its descendants; the indices below it stay valid.
    for (int i = rows.count() - 1; i >= 0; --i)
        if (i < rows.count()) rows[i]->removeDescendantsFrom(rows);
}

void VellLayerList::dumpToFile() {
    // A private file under a name no one can have planted, rather than a fixed path at the root that anyone
    // could have made a link of; it alone is removed when the scratch file goes.
    PrivateScratchFile scratch(kDumpPrefix);
    std::FILE* stream = scratch.stream();
    if (stream == nullptr) return;
    for (const VellLayer* row : rows_) row->dump(stream, 0);
    if (!scratch.finish()) return;
    if (host_ != nullptr)
        host_->showTextFile(ovRect(0, 0, kDumpViewerWidth, kDumpViewerHeight), kDumpTitle, scratch.path());
}

void convertSelectionCommand(VellLayerListHost* host) {
    if (host != nullptr) host->convertSelectedObjects();
}
