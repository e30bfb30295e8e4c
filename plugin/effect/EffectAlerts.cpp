// EffectAlerts: the effect's alerts, shown with the host's interface held.
#include "plugin/effect/EffectAlerts.h"

#include "plugin/effect/EntryGate.h"
#include "toolkit/ovAlert.h"

void showEffectAlert(const char* message) {
    InterfaceHold hold;
    ovMessageBox(message, nullptr);
}
