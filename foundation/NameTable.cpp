#include "foundation/NameTable.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/OutOfMemory.h"

namespace {

int keyLength(const char* name)
{
    const void* nul = std::memchr(name, 0, NameEntry::maxKeyLength + 1);
    return nul ? static_cast<int>(static_cast<const char*>(nul) - name) : NameEntry::maxKeyLength;
}

bool keyEquals(const NameEntry* entry, const char* name, int length)
{
    return std::memcmp(entry->key, name, static_cast<size_t>(length)) == 0 && entry->key[length] == 0;
}

bool keyEqualsIgnoringCase(const NameEntry* entry, const char* name, int length)
{
    for (int i = 0; i < length; ++i) {
        const int a = std::tolower(static_cast<unsigned char>(entry->key[i]));
        const int b = std::tolower(static_cast<unsigned char>(name[i]));
        if (a != b)
            return false;
    }
    return entry->key[length] == 0;
}

} // namespace

NameTable::NameTable(int bucketCount)
{
    if (bucketCount > 0) {
        buckets_.reserve((bucketCount / 10) * 10 + 10);
        buckets_.setCount(bucketCount);
        for (NameEntry*& bucket : buckets_)
            bucket = nullptr;
    }
}

NameTable::~NameTable()
{
    for (NameEntry* entry : buckets_) {
        while (entry) {
            NameEntry* next = entry->next;
            delete entry;
            entry = next;
        }
    }
}

int NameTable::bucketOf(const char* name) const
{
    // Each byte, sign-extended, is shifted by its index and folded in; the remainder keeps the hash's sign.
    uint32_t h = 0;
    const int length = keyLength(name);
    for (int i = 0; i < length; ++i)
        h ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[i]))) << (i % 32);
    const int index = static_cast<int32_t>(h) % buckets_.count();
    return index < 0 ? -index : index;
}

NameEntry* NameTable::findInBucket(int bucket, const char* name) const
{
    const int length = keyLength(name);
    for (NameEntry* entry = buckets_[bucket]; entry; entry = entry->next)
        if (keyEquals(entry, name, length))
            return entry;
    return nullptr;
}

NameEntry* NameTable::acquire(const char* name, void* value)
{
    if (!name)
        name = "";
    NameEntry* result = nullptr;
    bool outOfMemory = false;
#pragma omp critical(NameTableAcquire)
    {
        try {
            if (buckets_.count() == 0) {
                buckets_.setCount(1);
                buckets_[0] = nullptr;
            }
            const int bucket = bucketOf(name);
            result = findInBucket(bucket, name);
            if (result) {
                // Keyword entries gain a count with every object constructed; saturate rather than overflow.
                if (result->count < INT_MAX)
                    ++result->count;
                if (value)
                    result->value = value;
            } else {
                result = new NameEntry;
                const int length = keyLength(name);
                std::memcpy(result->key, name, static_cast<size_t>(length));
                result->key[length] = 0;
                result->value = value;
                result->count = 1;
                result->next = buckets_[bucket];
                buckets_[bucket] = result;
            }
        } catch (...) {
            outOfMemory = true;
        }
    }
    if (outOfMemory)
        throwOutOfMemory();
    return result;
}

bool NameTable::unlink(NameEntry* entry)
{
    if (buckets_.count() == 0)
        return false;
    NameEntry** link = &buckets_[bucketOf(entry->key)];
    for (; *link; link = &(*link)->next) {
        if (*link == entry) {
            *link = entry->next;
            entry->next = nullptr;
            return true;
        }
    }
    return false;
}

bool NameTable::release(NameEntry* entry)
{
    if (!entry || entry->count <= 0)
        return false;
    if (--entry->count >= 1)
        return true;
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

int NameTable::rename(NameEntry* entry, const char* newName)
{
    if (!entry || !newName)
        return -1;
    while (entry->forward)
        entry = entry->forward;
    const int length = keyLength(newName);
    if (keyEquals(entry, newName, length))
        return 0;
    NameEntry* successor = acquire(newName, entry->value);
    unlink(entry);
    entry->forward = successor;
    return 0;
}

NameEntry* NameTable::find(const char* name) const
{
    if (!name || buckets_.count() == 0)
        return nullptr;
    return findInBucket(bucketOf(name), name);
}

NameEntry* NameTable::lookup(const char* name) const
{
    NameEntry* entry = nullptr;
#pragma omp critical(NameTableAcquire)
    entry = find(name);
    return entry;
}

int NameTable::contains(const char* name, bool caseSensitive, bool requireValue) const
{
    if (!name || buckets_.count() == 0)
        return 0;
    // The name as spelled is the common hit, and an exact match also matches ignoring case.
    const NameEntry* exact = find(name);
    if (exact && (!requireValue || exact->value))
        return 1;
    if (caseSensitive)
        return 0;
    const int length = keyLength(name);
    for (const NameEntry* head : buckets_)
        for (const NameEntry* entry = head; entry; entry = entry->next)
            if (keyEqualsIgnoringCase(entry, name, length) && (!requireValue || entry->value))
                return 1;
    return 0;
}

int NameTable::count() const
{
    int n = 0;
    for (const NameEntry* head : buckets_)
        for (const NameEntry* entry = head; entry; entry = entry->next)
            ++n;
    return n;
}

NameEntry* NameTable::first()
{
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

NameEntry* NameTable::next()
{
    if (cursorBucket_ < 0 || !cursorEntry_)
        return nullptr;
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
