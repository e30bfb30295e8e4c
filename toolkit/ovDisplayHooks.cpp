// ovDisplayHooks: installs the toolkit's cursor and warning sound as the hooks of the code below the toolkit.
#include "toolkit/ovDisplayHooks.h"

#include "foundation/BusyCursor.h"
#include "foundation/SystemUtilities.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"

namespace {

constexpr UINT kWarningSound = 0x30; // the warning icon's sound

void showCursorResource(int resource) {
    if (resource == -1) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(IDC_ARROW)));
    } else {
        SetCursor(LoadCursorA(moduleInstance(), MAKEINTRESOURCEA(resource)));
    }
}

void playWarningSound() {
    MessageBeep(kWarningSound);
}

} // namespace

void ovInstallDisplayHooks() {
    installCursorHook(showCursorResource);
    installBeepHook(playWarningSound);
}
