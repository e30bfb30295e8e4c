#pragma once

#include "foundation/NameEntry.h"

class NameTable;

// A counted reference to a name in a NameTable. It survives renames: every use first follows the forward
// links that renames leave, moving its count onto the entry that carries the name now.
class NameRef {
public:
    NameRef() = default;
    NameRef(NameTable* table, const char* name, void* value = nullptr);
    NameRef(const NameRef& other);
    ~NameRef();

    NameRef& operator=(const NameRef& other);

    // Inline for the common case of a name never renamed: hot paths resolve names for every object they visit.
    void resolve() const {
        if (entry_ != nullptr && entry_->forward != nullptr) followForwards();
    }
    // Drops the reference: afterwards it is empty.
    void release();

    // The name, or an empty text for an empty reference.
    const char* name() const {
        resolve();
        return entry_ ? entry_->key : "";
    }
    // The named object, or null.
    void* target() const {
        resolve();
        return entry_ ? entry_->value : nullptr;
    }
    bool equals(const NameRef& other) const;
    bool operator==(const NameRef& other) const { return equals(other); }
    bool isEmpty() const { return entry_ == nullptr; }
    // Asks the cache ahead for the entry, for walks that resolve the names of thousands of members in turn.
    void prefetchEntry() const { __builtin_prefetch(entry_); }

    NameTable* table() const { return table_; }
    NameEntry* entry() const {
        resolve();
        return entry_;
    }

private:
    void followForwards() const;

    NameTable* table_ = nullptr;
    mutable NameEntry* entry_ = nullptr;
};
