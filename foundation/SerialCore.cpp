/*
 * Keeps one process-wide atomic flag, false until set; relaxed access means it orders no other
 * memory between threads.
 */
#include "foundation/SerialCore.h"

#include <atomic>

namespace {

std::atomic<bool>& serialSwitch() {
    static std::atomic<bool> serial{false};
    return serial;
}

} // namespace

bool serialCore() {
    return serialSwitch().load(std::memory_order_relaxed);
}

void setSerialCore(bool serial) {
    serialSwitch().store(serial, std::memory_order_relaxed);
}
