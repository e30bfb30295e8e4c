// NameTable: a counted, string-keyed hash table.
#include "foundation/NameTable.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/OutOfMemory.h"

namespace {

int keyLength(const char* name) {
    const void* nul = std::memchr(name, 0, NameEntry::maxKeyLength + 1);
    return nul ? static_cast<int>(static_cast<const char*>(nul) - name) : NameEntry::maxKeyLength;
}

// An entry's key is stored at its own length: the comparison stops at its end rather than reading past it.
bool keyEquals(const NameEntry* entry, const char* name, int length) {
    return std::strncmp(entry->key, name, static_cast<size_t>(length)) == 0 && entry->key[length] == 0;
}

bool keyEqualsIgnoringCase(const NameEntry* entry, const char* name, int length) {
    for (int i = 0; i < length; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(entry->key[i]));
        const int b = std::tolower(static_cast<unsigned char>(name[i]));
        if (a != b) return false;
    }
    return entry->key[length] == 0;
}

} // namespace

NameTable::NameTable(int bucketCount) {
    if (bucketCount > 0) {
        buckets_.reserve((bucketCount / 10) * 10 + 10);
        buckets_.setCount(bucketCount);
        for (NameEntry*& bucket : buckets_) bucket = nullptr;
        foldBuckets_.setCount(bucketCount);
        for (NameEntry*& bucket : foldBuckets_) bucket = nullptr;
        clearTags(bucketCount);
    }
}

NameTable::~NameTable() {
    for (NameEntry* entry : buckets_) {
        while (entry) {
            NameEntry* next = entry->next;
            delete entry;
            entry = next;
        }
    }
}

namespace {

// FNV-1a over the name's bytes, folded to lower case when asked. Names that differ only in their last digits
// ("object1041", "object1042") must land in different buckets; the hash lives only inside one run.
uint32_t nameHash(const char* name, int length, bool fold) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        h ^= fold ? static_cast<unsigned char>(std::tolower(c)) : c;
        h *= 16777619u;
    }
    return h;
}

// The bit a hash sets in its bucket's tag word: from the hash's top bits, which the bucket index hardly uses.
uint32_t tagBit(uint32_t hash) {
    return 1u << (hash >> 27);
}

} // namespace

void NameTable::clearTags(int count) {
    tags_.setCount(count);
    foldTags_.setCount(count);
    for (int i = 0; i < count; ++i) tags_[i] = foldTags_[i] = 0;
}

void NameTable::link(NameEntry* entry) {
    const uint32_t count = static_cast<uint32_t>(buckets_.count());
    NameEntry*& head = buckets_[static_cast<int>(entry->hash % count)];
    entry->next = head;
    head = entry;
    tags_[static_cast<int>(entry->hash % count)] |= tagBit(entry->hash);
    NameEntry*& foldHead = foldBuckets_[static_cast<int>(entry->foldHash % count)];
    entry->foldNext = foldHead;
    foldHead = entry;
    foldTags_[static_cast<int>(entry->foldHash % count)] |= tagBit(entry->foldHash);
    ++linkedCount_;
}

void NameTable::growIfCrowded() {
    // Most lookups of a scene are unique-name tests that find nothing and so walk a whole chain, one cache miss
    // per entry once the scene outgrows the caches: an entry per bucket at most keeps those walks under one entry.
    if (linkedCount_ <= buckets_.count()) return;
    DynArray<NameEntry*> entries;
    entries.reserve(linkedCount_);
    for (NameEntry* head : buckets_)
        for (NameEntry* entry = head; entry; entry = entry->next) entries.append(entry);
    const int grown = buckets_.count() * 4 + 1;
    buckets_.setCount(grown);
    foldBuckets_.setCount(grown);
    for (int i = 0; i < grown; ++i) buckets_[i] = foldBuckets_[i] = nullptr;
    clearTags(grown);
    linkedCount_ = 0;
    // Oldest first, so each chain keeps its newest entry at the head.
    for (int i = entries.count() - 1; i >= 0; --i) link(entries[i]);
}

NameEntry* NameTable::findHashed(const char* name, int length, uint32_t hash) const {
    const uint32_t count = static_cast<uint32_t>(buckets_.count());
    const int bucket = static_cast<int>(hash % count);
    if ((tags_[bucket] & tagBit(hash)) == 0) return nullptr;
    for (NameEntry* entry = buckets_[bucket]; entry; entry = entry->next)
        if (entry->hash == hash && keyEquals(entry, name, length)) return entry;
    return nullptr;
}

NameEntry* NameTable::acquire(const char* name, void* value) {
    if (!name) name = "";
    NameEntry* result = nullptr;
    bool outOfMemory = false;
#pragma omp critical(NameTableAcquire)
    {
        try {
            if (buckets_.count() == 0) {
                buckets_.setCount(1);
                buckets_[0] = nullptr;
                foldBuckets_.setCount(1);
                foldBuckets_[0] = nullptr;
                clearTags(1);
            }
            const int length = keyLength(name);
            const uint32_t hash = nameHash(name, length, false);
            result = findHashed(name, length, hash);
            if (result) {
                // Keyword entries gain a count with every object constructed; saturate rather than overflow.
                if (result->count < INT_MAX) ++result->count;
                if (value && result->value != value) {
                    result->value = value;
                    noteBindingChange();
                }
            } else {
                result = NameEntry::create(name, length);
                result->value = value;
                result->count = 1;
                result->hash = hash;
                result->foldHash = nameHash(name, length, true);
                link(result);
                growIfCrowded();
            }
        } catch (...) {
            outOfMemory = true;
        }
    }
    if (outOfMemory) throwOutOfMemory();
    return result;
}

NameEntry* NameTable::acquireEntry(NameEntry* entry) {
#pragma omp critical(NameTableAcquire)
    {
        if (entry->count < INT_MAX) ++entry->count;
    }
    return entry;
}

bool NameTable::unlink(NameEntry* entry) {
    if (buckets_.count() == 0) return false;
    const uint32_t count = static_cast<uint32_t>(buckets_.count());
    const int bucket = static_cast<int>(entry->hash % count);
    NameEntry** chain = &buckets_[bucket];
    for (; *chain; chain = &(*chain)->next) {
        if (*chain == entry) {
            *chain = entry->next;
            entry->next = nullptr;
            uint32_t tag = 0;
            for (const NameEntry* kept = buckets_[bucket]; kept; kept = kept->next) tag |= tagBit(kept->hash);
            tags_[bucket] = tag;
            const int foldBucket = static_cast<int>(entry->foldHash % count);
            for (NameEntry** fold = &foldBuckets_[foldBucket]; *fold; fold = &(*fold)->foldNext) {
                if (*fold == entry) {
                    *fold = entry->foldNext;
                    break;
                }
            }
            entry->foldNext = nullptr;
            uint32_t foldTag = 0;
            for (const NameEntry* kept = foldBuckets_[foldBucket]; kept; kept = kept->foldNext)
                foldTag |= tagBit(kept->foldHash);
            foldTags_[foldBucket] = foldTag;
            --linkedCount_;
            noteFreed(entry);
            return true;
        }
    }
    return false;
}

void NameTable::clearValue(NameEntry* entry) {
    if (!entry || !entry->value) return;
    entry->value = nullptr;
    noteBindingChange();
    noteFreed(entry);
}

void NameTable::noteFreed(const NameEntry* entry) {
    constexpr size_t kRecordLimit = 1024;
    if (!recordFreed_ || freedOverflowed_) return;
    if (freedNames_.size() >= kRecordLimit)
        freedOverflowed_ = true;
    else
        freedNames_.emplace_back(entry->key);
}

void NameTable::takeFreedNames(std::vector<std::string>& out, bool& overflowed) {
    recordFreed_ = true;
    overflowed = freedOverflowed_;
    out.swap(freedNames_);
    freedNames_.clear();
    freedOverflowed_ = false;
}

bool NameTable::release(NameEntry* entry) {
    if (!entry || entry->count <= 0) return false;
    if (--entry->count >= 1) return true;
    if (unlink(entry)) {
        delete entry;
        return false;
    }
    // An entry left behind by a rename: nothing can reach it any more, so free it here and hand the count
    // that the rename put on its successor back as well, rather than leaking both.
    if (entry->forward) {
        NameEntry* forward = entry->forward;
        delete entry;
        release(forward);
        return false;
    }
    return true;
}

int NameTable::rename(NameEntry* entry, const char* newName) {
    if (!entry || !newName) return -1;
    while (entry->forward) entry = entry->forward;
    const int length = keyLength(newName);
    if (keyEquals(entry, newName, length)) return 0;
    NameEntry* successor = acquire(newName, entry->value);
    unlink(entry);
    entry->forward = successor;
    return 0;
}

NameEntry* NameTable::find(const char* name) const {
    if (!name || buckets_.count() == 0) return nullptr;
    const int length = keyLength(name);
    return findHashed(name, length, nameHash(name, length, false));
}

NameEntry* NameTable::lookup(const char* name) const {
    NameEntry* entry = nullptr;
#pragma omp critical(NameTableAcquire)
    entry = find(name);
    return entry;
}

int NameTable::contains(const char* name, bool caseSensitive, bool requireValue) const {
    if (!name || buckets_.count() == 0) return 0;
    const int length = keyLength(name);
    if (caseSensitive) {
        const NameEntry* exact = findHashed(name, length, nameHash(name, length, false));
        return exact && (!requireValue || exact->value) ? 1 : 0;
    }
    // Every linked entry is also on its folded chain, the name as spelled among those equal ignoring case, so
    // that chain alone answers.
    const uint32_t foldHash = nameHash(name, length, true);
    const uint32_t count = static_cast<uint32_t>(foldBuckets_.count());
    const int bucket = static_cast<int>(foldHash % count);
    if ((foldTags_[bucket] & tagBit(foldHash)) == 0) return 0;
    for (const NameEntry* entry = foldBuckets_[bucket]; entry; entry = entry->foldNext)
        if (entry->foldHash == foldHash && (!requireValue || entry->value) &&
            keyEqualsIgnoringCase(entry, name, length))
            return 1;
    return 0;
}

int NameTable::count() const {
    return linkedCount_;
}

NameEntry* NameTable::first() {
    cursorBucket_ = -1;
    cursorEntry_ = nullptr;
    for (int i = 0; i < buckets_.count(); ++i) {
        if (buckets_[i]) {
            cursorBucket_ = i;
            cursorEntry_ = buckets_[i];
            return cursorEntry_;
        }
    }
    return nullptr;
}

NameEntry* NameTable::next() {
    if (cursorBucket_ < 0 || !cursorEntry_) return nullptr;
    if (cursorEntry_->next) {
        cursorEntry_ = cursorEntry_->next;
        return cursorEntry_;
    }
    for (int i = cursorBucket_ + 1; i < buckets_.count(); ++i) {
        if (buckets_[i]) {
            cursorBucket_ = i;
            cursorEntry_ = buckets_[i];
            return cursorEntry_;
        }
    }
    cursorBucket_ = -1;
    cursorEntry_ = nullptr;
    return nullptr;
}
