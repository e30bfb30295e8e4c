#pragma once

#include <string>
#include <unordered_map>

#include "foundation/DynArray.h"

class VellStyle;

// The first record of each name in a swatch list's order, for a library load, which looks every swatch it adds up
// by name first: a scan of the list for each made the load quadratic in the library's size. The index is made
// from the list at the first lookup and made again when it cannot be trusted: after a change of the list it was
// not told of (forget), or when the record it gives no longer holds the name asked for. A record renamed to a name
// it did not hold is not seen: whoever renames a listed swatch's member while the index lives must call forget.
class SwatchNameIndex {
public:
    VellStyle* find(const char* name, const DynArray<VellStyle*>& items);
    // The record now stands first in the list: it is the first of its name.
    void putFirst(VellStyle* record);
    void forget() { built_ = false; }

private:
    void build(const DynArray<VellStyle*>& items);

    std::unordered_map<std::string, VellStyle*> first_;
    bool built_ = false;
};
