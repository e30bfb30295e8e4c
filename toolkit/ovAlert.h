#pragma once

#include "platform/win/WinTypes.h"

class ovWindow;

// The alert with up to three buttons (a null text hides a button). Answers 1, 2 or 3 for the
// button chosen (Escape answers 2, Enter 1), -1 without showing anything while another alert
// is up or alerts are suppressed, and 0 when the dialog failed.
int ovAlert(ovWindow* owner, const char* message, const char* button1, const char* button2, const char* button3,
            int extra, const char* title);
// The plain message box "Attention !"; 0 without showing anything while another alert is up.
int ovMessageBox(const char* message, ovWindow* owner);

// The effect plug-in silences alerts after a failed host command.
void ovSetAlertsSuppressed(bool suppressed);
bool ovAlertsSuppressed();
bool ovAlertShowing();
// The native window alerts and dialogs belong to when their caller names none and no loop window is known;
// the set-up window takes the place while it exists.
HWND ovDefaultOwnerWindow();
void ovSetDefaultOwnerWindow(HWND owner);
// Lets the code below the toolkit reach the user through the OK alert.
void ovInstallUserAlert();
