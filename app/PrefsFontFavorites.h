#pragma once

#include "panels/text/FontFavoriteStore.h"

class OrvalisApp;

// The font favourites of the program's preferences, saved with the preferences file.
class PrefsFontFavorites : public FontFavoriteStore {
public:
    explicit PrefsFontFavorites(OrvalisApp* app) : app_(app) {}
    int count() const override;
    TextAttr* at(int index) const override;
    void append(const TextAttr& favourite) override;
    void remove(int index) override;
    void save() override;

private:
    OrvalisApp* app_;
};
