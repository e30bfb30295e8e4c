// CommandMemory: what the user is told when a command runs out of memory.
#include "app/CommandMemory.h"

#include "foundation/UserAlert.h"

namespace {

constexpr char kOutOfMemory[] = "\rThere is not enough memory to complete the operation.\r\rThe scene is kept as it "
                                "was before the operation.";

} // namespace

void reportCommandOutOfMemory() {
    showUserAlert(kOutOfMemory);
}
