#pragma once

#include "toolkit/ovDrawingItem.h"

class ovColor;

// A solid pen; black without a colour.
class ovPen : public ovDrawingItem {
public:
    ovPen(int width, const ovColor* color);
    void resetItem() override {}
};
