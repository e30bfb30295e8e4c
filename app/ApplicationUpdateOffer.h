#pragma once

#include "app/UpdateCheck.h"

class VellPrefs;

// The application's way of offering an update: the three-button alert, the browser through shellOpen, the date
// kept in the preferences, and Ctrl+Shift for trying the offer.
UpdateOffer applicationUpdateOffer(VellPrefs& prefs);
