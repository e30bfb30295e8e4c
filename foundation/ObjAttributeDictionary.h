#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"

// The attributes an OBJ face element can carry: its group-list id, material id and smoothing group.
struct ObjAttributeSet {
    int groups = 0;
    int material = 0;
    int smoothing = 0;

    bool operator==(const ObjAttributeSet& other) const {
        return groups == other.groups && material == other.material && smoothing == other.smoothing;
    }
};

// Stores every distinct material name, group name, group list and attribute set of an OBJ file once and hands
// out small ids (indices in order of first insertion), so the reader can record each element's attributes and
// the writer can tell when they change.
class ObjAttributeDictionary {
public:
    static constexpr int kBucketCount = 4096;

    ObjAttributeDictionary();
    ObjAttributeDictionary(const ObjAttributeDictionary&) = delete;
    ObjAttributeDictionary& operator=(const ObjAttributeDictionary&) = delete;

    int internMaterial(const char* name);
    int internGroupName(const char* name);
    // The list is sorted first, so the same names in another order give the same id.
    int internGroupList(DynArray<int> groupNameIds);
    int internAttributeSet(int groups, int material, int smoothing);

    // Accessors by id; ids come from the intern operations.
    const AString& materialName(int id) const { return materialNames_[id]; }
    const AString& groupName(int id) const { return groupNames_[id]; }
    const DynArray<int>& groupList(int id) const { return groupLists_[id]; }
    const ObjAttributeSet& attributeSet(int id) const { return attributeSets_[id]; }
    int attributeSetCount() const { return attributeSets_.count(); }

    // The 12-bit hash of a name, exposed for tests of the bucket spread.
    int nameHash(const char* name) const;

private:
    int internName(DynArray<AString>& names, DynArray<int>* buckets, const char* name);

    DynArray<AString> materialNames_;
    DynArray<AString> groupNames_;
    DynArray<DynArray<int>> groupLists_;
    DynArray<ObjAttributeSet> attributeSets_;
    DynArray<int> materialBuckets_[kBucketCount];
    DynArray<int> groupNameBuckets_[kBucketCount];
    DynArray<int> groupListBuckets_[kBucketCount];
    DynArray<int> attributeSetBuckets_[kBucketCount];
    int byteHash_[256];
};

// A cursor over a dictionary: the reader sets the attributes as it meets them, the writer loads each element's
// set in turn and asks which attributes changed since the previous element.
class ObjAttributeState {
public:
    explicit ObjAttributeState(ObjAttributeDictionary* dictionary);

    void setGroups(const DynArray<AString>& names);
    void setMaterial(const char* name);
    void setSmoothing(int group) { current_.smoothing = group; }
    int smoothing() const { return current_.smoothing; }
    const AString& materialName() const { return dictionary_->materialName(current_.material); }
    void groupNames(DynArray<AString>& out) const;

    int attributeSetId();
    // The previous attributes become the current ones, the current ones those of set id (an unknown id keeps them).
    void load(int id);

    bool groupsChanged() const { return current_.groups != previous_.groups; }
    bool materialChanged() const { return current_.material != previous_.material; }
    bool smoothingChanged() const { return current_.smoothing != previous_.smoothing; }

private:
    ObjAttributeDictionary* dictionary_;
    ObjAttributeSet current_;
    ObjAttributeSet previous_;
};
