#include "toolkit/ovControl.h"

ovControl::ovControl(const ovRect& bounds, ovWindow* parent, const char* title, int controlId)
    : ovWindow(bounds, parent, title), controlId_(controlId)
{
    setId(controlId);
}
