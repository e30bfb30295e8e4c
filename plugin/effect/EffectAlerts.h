#pragma once

// The effect's own alerts. While one is up the host's interface is held: calls from other threads do not wait
// for it (see EntryGate).
void showEffectAlert(const char* message);
