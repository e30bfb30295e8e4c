#pragma once

#include "foundation/DynArray.h"
#include "foundation/NameEntry.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// A counted, string-keyed hash table: keyword tables of the persistent classes and the member names of a scene.
// Entries live while references are counted on them; a rename leaves the old entry behind with a forward link
// that NameRef follows. Lookup-or-insert (`acquire`) is safe from parallel workers; everything else belongs to
// one thread at a time. Names are kept to 255 characters; longer names are cut there.
class NameTable {
public:
    explicit NameTable(int bucketCount);
    ~NameTable();
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    // Finds the name and counts one more reference on it (replacing its value when `value` is not null), or
    // creates it with count 1. Throws the null pointer when memory runs out, leaving the table unchanged.
    NameEntry* acquire(const char* name, void* value = nullptr);
    // Counts one more reference on an entry of this table that carries its name (not renamed away): what
    // acquire of its own name and value does, without looking the name up.
    NameEntry* acquireEntry(NameEntry* entry);

    // Drops one reference: false for null or an already released entry, true while references remain, false
    // when the entry was freed.
    bool release(NameEntry* entry);

    // Gives the entry's references a new name: the new name is acquired with the entry's value and the old
    // entry, unlinked, forwards to it. Answers 0, or -1 for a null entry or name.
    int rename(NameEntry* entry, const char* newName);

    NameEntry* find(const char* name) const;
    // find, inside the same critical section as acquire: keyword dispatch looks up while other threads may
    // still be registering keywords.
    NameEntry* lookup(const char* name) const;
    int contains(const char* name, bool caseSensitive, bool requireValue) const;
    int count() const;

    // Unbinds a name from its value.
    void clearValue(NameEntry* entry);

    // A number that changes whenever a name of any table may lead somewhere else than before: a value bound over
    // another, a value cleared, or the owner of a table saying so (`noteBindingChange`: a scene does when a
    // member's port table changes). While it stays the same, what a caller learnt by following names holds, so
    // hot paths (the freshness tests of the scene's ports) keep that instead of looking the names up again. It
    // is one counter for the process because what was learnt may run through names of several tables; it never
    // repeats within a run.
    static uint64_t bindingGeneration() { return bindingCounter_.load(std::memory_order_relaxed); }
    static void noteBindingChange() { bindingCounter_.fetch_add(1, std::memory_order_relaxed); }
    // The names that stopped being taken (unlinked, or unbound by clearValue) since the previous call, for a
    // caller that caches what it learnt about taken names (the unique-name makers). The first call starts the
    // record; `overflowed` tells that more names were freed than the record holds, so the caller must forget
    // everything it cached.
    void takeFreedNames(std::vector<std::string>& out, bool& overflowed);

    // Iteration over the linked entries, bucket by bucket; the table must not change meanwhile.
    NameEntry* first();
    NameEntry* next();

    int bucketCount() const { return buckets_.count(); }
    int bucketCapacity() const { return buckets_.capacity(); }

private:
    NameEntry* findHashed(const char* name, int length, uint32_t hash) const;
    void link(NameEntry* entry);
    bool unlink(NameEntry* entry);
    // Spreads the entries over more buckets once there are more entries than buckets, so lookups stay short for
    // scenes of a hundred thousand members.
    void growIfCrowded();

    DynArray<NameEntry*> buckets_;
    // The same entries chained by their case-folded name, for case-insensitive lookups; as many buckets.
    DynArray<NameEntry*> foldBuckets_;
    // Per bucket, one bit of each chained entry's hash (tagBit): most look-ups are unique-name tests of names
    // that are free, and a clear bit answers them without reading an entry, which in a scene of tens of
    // thousands of members is a cache miss each. Kept for both chains.
    DynArray<uint32_t> tags_;
    DynArray<uint32_t> foldTags_;
    void clearTags(int count);
    int linkedCount_ = 0;
    // Starts above 0 so that 0 can stand for "never checked" in the callers' caches.
    static inline std::atomic<uint64_t> bindingCounter_{1};
    void noteFreed(const NameEntry* entry);
    bool recordFreed_ = false;
    bool freedOverflowed_ = false;
    std::vector<std::string> freedNames_;
    int cursorBucket_ = -1;
    NameEntry* cursorEntry_ = nullptr;
};
