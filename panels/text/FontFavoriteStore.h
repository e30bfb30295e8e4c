#pragma once

class TextAttr;

// The user's font favourites as the 3D Text window and its font pane see them: complete attributes known by their
// display names, kept by the preferences, which save them with the preferences file.
class FontFavoriteStore {
public:
    virtual ~FontFavoriteStore() = default;
    virtual int count() const = 0;
    virtual TextAttr* at(int index) const = 0;
    virtual void append(const TextAttr& favourite) = 0;
    virtual void remove(int index) = 0;
    // Writes the preferences file with the favourites as they are now.
    virtual void save() = 0;
};
