// Hears the X display's bell from a second client through the keyboard extension (kept apart from the
// test files: the X headers' macros clash with GoogleTest's).
#pragma once

#include <functional>

enum class BellHeard { rang, silent, cannotListen };

BellHeard listenForBell(const std::function<void()>& action);
