// MediaTime: the current time in seconds that image maps and the background media show.
#include "animation/MediaTime.h"

namespace {
double current = 0.0;
} // namespace

double mediaTime() {
    return current;
}

void setMediaTime(double seconds) {
    current = seconds;
}
