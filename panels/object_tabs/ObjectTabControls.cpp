// The strict reading of the numbers the object tab pages take from the user.
#include "panels/object_tabs/ObjectTabControls.h"

bool parseWholeNumber(const char* text, int minimum, int maximum, int* out) {
    if (text == nullptr || text[0] == 0) return false;
    long long value = 0;
    for (const char* at = text; *at != 0; ++at) {
        if (*at < '0' || *at > '9') return false;
        value = value * 10 + (*at - '0');
        // Past the maximum no later digit can bring it back: stop before the sum can overflow.
        if (value > maximum) return false;
    }
    if (value < minimum) return false;
    *out = static_cast<int>(value);
    return true;
}
