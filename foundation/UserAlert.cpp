// UserAlert: how code below the toolkit reaches the user.
#include "foundation/UserAlert.h"

#include <atomic>

#include "foundation/LastErrorText.h"

namespace {

std::atomic<UserAlertFunction> installedAlert{nullptr};
std::atomic<UiStringFunction> installedTable{nullptr};

} // namespace

void installUserAlert(UserAlertFunction alert) {
    installedAlert = alert;
}

void installUiStringTable(UiStringFunction table) {
    installedTable = table;
}

void showUserAlert(const char* message) {
    if (message == nullptr) return;
    // Loaded once, so that the pointer tested is the pointer called even if another thread
    // installs one meanwhile.
    if (const UserAlertFunction alert = installedAlert.load()) {
        alert(message);
        return;
    }
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    setLastErrorText("%s", message);
}

const char* uiString(int number) {
    const UiStringFunction table = installedTable.load();
    return table != nullptr ? table(number) : nullptr;
}
