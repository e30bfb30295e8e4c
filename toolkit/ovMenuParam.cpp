// ovMenuParam: a parameter chosen from a list of items.
#include "toolkit/ovMenuParam.h"

void ovMenuParam::setItems(const DynArray<AString>& items) {
    items_.clear();
    for (int i = 0; i < items.count(); ++i) items_.append(items[i]);
}
