#pragma once

#include "toolkit/ovDrawingItem.h"

class ovColor;

// A solid brush of the high bytes of a colour's 16-bit channels.
class ovBrush : public ovDrawingItem {
public:
    explicit ovBrush(const ovColor& color);
    ovBrush(int red, int green, int blue);
    void resetItem() override {}
};
