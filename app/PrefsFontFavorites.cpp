/*
 * Forwards the font-favourite calls to the application's preferences, looked up afresh each time;
 * without them the list reads as empty and edits are dropped. Saving goes through the scene
 * manager and needs only the application.
 */
#include "app/PrefsFontFavorites.h"

#include "app/OrvalisApp.h"
#include "app/VellPrefs.h"

int PrefsFontFavorites::count() const {
    return app_ && app_->prefs() ? app_->prefs()->fontFavoriteCount() : 0;
}

TextAttr* PrefsFontFavorites::at(int index) const {
    return app_ && app_->prefs() ? app_->prefs()->fontFavorite(index) : nullptr;
}

void PrefsFontFavorites::append(const TextAttr& favourite) {
    if (app_ && app_->prefs()) app_->prefs()->appendFontFavorite(favourite);
}

void PrefsFontFavorites::remove(int index) {
    if (app_ && app_->prefs()) app_->prefs()->removeFontFavorite(index);
}

void PrefsFontFavorites::save() {
    if (app_) app_->sceneManager().savePrefs();
}
