// Name lookups of a swatch list during a library load.
#include "document/SwatchNameIndex.h"

#include <cstring>

#include "document/VellStyle.h"

VellStyle* SwatchNameIndex::find(const char* name, const DynArray<VellStyle*>& items) {
    if (!built_) build(items);
    auto found = first_.find(name);
    if (found == first_.end()) return nullptr;
    if (std::strcmp(found->second->name(), name) == 0) return found->second;
    // The record's member was renamed since: the names as they are now.
    build(items);
    found = first_.find(name);
    return found != first_.end() ? found->second : nullptr;
}

void SwatchNameIndex::putFirst(VellStyle* record) {
    if (built_) first_[record->name()] = record;
}

void SwatchNameIndex::build(const DynArray<VellStyle*>& items) {
    first_.clear();
    first_.reserve(static_cast<size_t>(items.count()));
    // Front to back, the first of each name staying.
    for (VellStyle* record : items) first_.emplace(record->name(), record);
    built_ = true;
}
