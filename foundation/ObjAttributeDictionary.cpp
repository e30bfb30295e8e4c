// ObjAttributeDictionary: the distinct names, group lists and attribute sets of an OBJ file, under small ids.
#include "foundation/ObjAttributeDictionary.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

// Gives equal names, group lists and attribute sets equal ids, so comparing ids replaces comparing
// contents. Each intern call hashes its input to a bucket of ids, compares the stored items behind
// them, and appends a new item only when none matches; the id is what append returns. The state
// object interns through the dictionary it points to, keeps the current ids and turns them into
// one set id on request.
constexpr int kHashMask = ObjAttributeDictionary::kBucketCount - 1;
constexpr int kBucketGrowStep = 128;

void addToBucket(DynArray<int>& bucket, int id) {
    if (bucket.capacity() == 0) bucket = DynArray<int>(0, kBucketGrowStep);
    bucket.append(id);
}

bool sameList(const DynArray<int>& a, const DynArray<int>& b) {
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

} // namespace

ObjAttributeDictionary::ObjAttributeDictionary() {
    // Random bucket keys per dictionary, drawn from a generator of our own so the process's rand() sequence stays
    // untouched.
    std::minstd_rand generator(0x0b1u);
    // These values decide only which bucket is searched; ids come from the order of appending and
    // do not depend on them.
    for (int& value : byteHash_) value = static_cast<int>(generator() % kBucketCount);
}

int ObjAttributeDictionary::nameHash(const char* name) const {
    unsigned h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p) {
        // Both h and the table values stay below 4096, so the rotation loses no bit: a = 5 gives 2
        // | 2048 = 2050.
        const unsigned a = h ^ static_cast<unsigned>(byteHash_[*p]);
        // A rotation within 12 bits.
        h = (a >> 1) | ((a & 1u) << 11);
    }
    return static_cast<int>(h & kHashMask);
}

// The buckets must be the array kept for these names, since the ids in a bucket index names
// directly. Null is interned as the empty name.
int ObjAttributeDictionary::internName(DynArray<AString>& names, DynArray<int>* buckets, const char* name) {
    if (name == nullptr) name = "";
    const int length = static_cast<int>(std::strlen(name));
    DynArray<int>& bucket = buckets[nameHash(name)];
    for (const int id : bucket) {
        const AString& candidate = names[id];
        if (candidate.length() == length &&
            (length == 0 || std::memcmp(candidate.data(), name, static_cast<size_t>(length)) == 0)) {
            return id;
        }
    }
    const int id = names.append(AString::fromCString(name));
    addToBucket(bucket, id);
    return id;
}

int ObjAttributeDictionary::internMaterial(const char* name) {
    return internName(materialNames_, materialBuckets_, name);
}

int ObjAttributeDictionary::internGroupName(const char* name) {
    return internName(groupNames_, groupNameBuckets_, name);
}

// Sorting makes {5, 3} and {3, 5} share an id; duplicates stay, so {3, 3} differs from {3}.
int ObjAttributeDictionary::internGroupList(DynArray<int> groupNameIds) {
    // Plain integer order needs no shared comparison context, so the sort takes no lock.
    std::sort(groupNameIds.begin(), groupNameIds.end());
    unsigned sum = 0;
    for (const int id : groupNameIds) sum += static_cast<unsigned>(id);
    // {3, 5} and {1, 7} both land in bucket 8, where sameList tells them apart.
    DynArray<int>& bucket = groupListBuckets_[sum & kHashMask];
    for (const int id : bucket) {
        if (sameList(groupLists_[id], groupNameIds)) return id;
    }
    const int id = groupLists_.append(groupNameIds);
    addToBucket(bucket, id);
    return id;
}

int ObjAttributeDictionary::internAttributeSet(int groups, int material, int smoothing) {
    const ObjAttributeSet set{groups, material, smoothing};
    // Unsigned sums wrap instead of overflowing; the mask keeps a negative sum inside 0..4095.
    const unsigned sum =
        static_cast<unsigned>(groups) + static_cast<unsigned>(material) + static_cast<unsigned>(smoothing);
    DynArray<int>& bucket = attributeSetBuckets_[sum & kHashMask];
    for (const int id : bucket) {
        if (attributeSets_[id] == set) return id;
    }
    const int id = attributeSets_.append(set);
    addToBucket(bucket, id);
    return id;
}

ObjAttributeState::ObjAttributeState(ObjAttributeDictionary* dictionary) : dictionary_(dictionary) {
    DynArray<int> emptyGroup;
    emptyGroup.append(dictionary_->internGroupName(""));
    current_.groups = dictionary_->internGroupList(emptyGroup);
    current_.material = dictionary_->internMaterial("");
    current_.smoothing = 0;
    previous_ = current_;
}

// No names give an empty list, whose id differs from that of the starting list holding one empty
// name.
void ObjAttributeState::setGroups(const DynArray<AString>& names) {
    DynArray<int> ids;
    for (const AString& name : names) ids.append(dictionary_->internGroupName(name.cString()));
    current_.groups = dictionary_->internGroupList(ids);
}

void ObjAttributeState::setMaterial(const char* name) {
    current_.material = dictionary_->internMaterial(name);
}

// Names come out in id order, not in the order given to setGroups.
void ObjAttributeState::groupNames(DynArray<AString>& out) const {
    out.setCount(0);
    for (const int id : dictionary_->groupList(current_.groups)) out.append(dictionary_->groupName(id));
}

// Sets are interned only here, so combinations passed through between setter calls add none.
int ObjAttributeState::attributeSetId() {
    return dictionary_->internAttributeSet(current_.groups, current_.material, current_.smoothing);
}

void ObjAttributeState::load(int id) {
    // Saved before the range check: an id out of range leaves current_ as it was but still
    // overwrites previous_.
    previous_ = current_;
    if (id >= 0 && id < dictionary_->attributeSetCount()) current_ = dictionary_->attributeSet(id);
}
