// ovMenuParam: a parameter chosen from a list of items.
#include "toolkit/ovMenuParam.h"

void ovMenuParam::setItems(const DynArray<AString>& items) {
    items_.clear();
    for (int i = 0; i < items.count(); ++i) items_.append(items[i]);
}

void ovMenuParam::setValue(int chosen, hostsdk::HostParamDef** params) {
    value_ = chosen;
    if (hostsdk::HostParamDef* entry = entryIn(params)) {
        entry->value = chosen + 1;
        entry->changeFlags = hostsdk::kParamChangedValue;
    }
}

int ovMenuParam::valueFrom(hostsdk::HostParamDef** params) {
    if (const hostsdk::HostParamDef* entry = entryIn(params)) value_ = static_cast<int>(entry->value) - 1;
    return value_;
}

void ovMenuParam::describe(hostsdk::HostParamDef& def) const {
    def.type = hostsdk::ParamType::Popup;
    def.value = value_ + 1;
    def.defaultValue = value_ + 1;
}
