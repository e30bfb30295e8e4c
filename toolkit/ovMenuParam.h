#pragma once

#include "foundation/DynArray.h"
#include "toolkit/ovParam.h"

// A parameter chosen from a list of items.
class ovMenuParam : public ovParam {
public:
    using ovParam::ovParam;

    void setItems(const DynArray<AString>& items);
    void addItem(const AString& item) { items_.append(item); }
    void addItem(const char* text) { items_.append(AString::fromCString(text)); }
    void setValue(int chosen) { value_ = chosen; }
    int value() const { return value_; }
    const DynArray<AString>& items() const { return items_; }

private:
    DynArray<AString> items_{0, 10};
    int value_ = 0;
};
