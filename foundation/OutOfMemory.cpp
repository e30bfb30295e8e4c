// OutOfMemory: how allocation failure is reported everywhere.
#include "foundation/OutOfMemory.h"

void throwOutOfMemory() {
    throw static_cast<void*>(nullptr);
}
