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
