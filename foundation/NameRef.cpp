// NameRef: a counted reference to a name in a NameTable.
#include "foundation/NameRef.h"

#include "foundation/NameTable.h"

NameRef::NameRef(NameTable* table, const char* name, void* value) : table_(table) {
    if (table_) entry_ = table_->acquire(name, value);
}

NameRef::NameRef(const NameRef& other) : table_(other.table_) {
    if (table_ && other.entry_) {
        other.resolve();
        entry_ = table_->acquireEntry(other.entry_);
    }
}

NameRef::~NameRef() {
    release();
}

void NameRef::release() {
    // Resolving first lets a reference to a renamed entry free that entry and return its count to the
    // successor; releasing the stale entry directly would strand both.
    resolve();
    if (table_ && entry_) table_->release(entry_);
    table_ = nullptr;
    entry_ = nullptr;
}

void NameRef::followForwards() const {
    while (entry_ && entry_->forward) {
        NameEntry* old = entry_;
        NameEntry* forward = old->forward;
        if (--old->count > 0)
            ++forward->count;
        else
            delete old; // its count on the successor passes to this reference
        entry_ = forward;
    }
}

NameRef& NameRef::operator=(const NameRef& other) {
    if (this == &other) return *this;
    other.resolve();
    NameTable* table = other.table_;
    NameEntry* entry = other.entry_;
    if (entry) ++entry->count;
    release();
    table_ = table;
    entry_ = entry;
    return *this;
}

bool NameRef::equals(const NameRef& other) const {
    resolve();
    other.resolve();
    return table_ == other.table_ && entry_ == other.entry_;
}
