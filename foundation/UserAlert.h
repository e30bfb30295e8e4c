#pragma once

// How code below the toolkit reaches the user. The toolkit installs its OK alert and the application its
// user-interface string table at start-up; until they do, an alert's text goes to the keyword format's
// last-error text, where loaders pick it up, and uiString answers null.
using UserAlertFunction = void (*)(const char* message);
using UiStringFunction = const char* (*)(int number);

void installUserAlert(UserAlertFunction alert);
void installUiStringTable(UiStringFunction table);

// Shows a message for the user ("\r" as line breaks) in the OK alert.
void showUserAlert(const char* message);
// Entry n of the user-interface string table; null before the table exists.
const char* uiString(int number);
