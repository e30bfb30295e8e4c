#include "foundation/OutOfMemory.h"

void throwOutOfMemory() {
    throw static_cast<void*>(nullptr);
}
