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
    // The host counts the items from 1, the descriptor from 0.
    void setValue(int chosen, hostsdk::HostParamDef** params = nullptr);
    int value() const { return value_; }
    int valueFrom(hostsdk::HostParamDef** params);
    const DynArray<AString>& items() const { return items_; }

protected:
    void describe(hostsdk::HostParamDef& def) const override;

private:
    DynArray<AString> items_{0, 10};
    int value_ = 0;
};
