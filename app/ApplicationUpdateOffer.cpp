// applicationUpdateOffer: the update offer through the alert, the browser and the preferences.
#include "app/ApplicationUpdateOffer.h"

#include "app/VellPrefs.h"
#include "platform/sys/ShellOpen.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovAlert.h"

UpdateOffer applicationUpdateOffer(VellPrefs& prefs) {
    UpdateOffer offer;
    offer.ask = [](const char* question) {
        return ovAlert(nullptr, question, "Yes", "Remind Later", "Do Not Ask", 0, nullptr);
    };
    // Only the page opens, in the user's browser; nothing is downloaded or run here.
    offer.open = [](const char* url) { return shellOpen(url); };
    offer.recordDate = [&prefs](const UpdateCheckDate& date) { prefs.settings().lastUpdateCheck = date; };
    offer.offerAnyVersion = [] { return GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0; };
    return offer;
}
