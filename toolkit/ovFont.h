#pragma once

#include "toolkit/ovDrawingItem.h"

// A font by face and cell height. Kinds: 0 "MS Sans Serif" 8, 1 the same bold, 2 "Helvetica" 16,
// 3 the same bold.
class ovFont : public ovDrawingItem {
public:
    explicit ovFont(int kind);
    ovFont(const char* face, int height, bool bold, bool italic);
    // The normal-weight form; the first two arguments have no effect.
    ovFont(int ignoredA, int ignoredB, int height, const char* face);
    void resetItem() override {}

private:
    void make(const char* face, int height, int weight, bool italic);
};
