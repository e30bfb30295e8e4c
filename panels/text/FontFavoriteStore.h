#pragma once

#include "text/TextAttr.h"

#include <cstring>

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

    // The first favourite that styles characters as the attribute does, whatever its display name and alignment
    // (a favourite keeps the alignment of the text it is applied to); -1 when none.
    int indexOf(const TextAttr& attribute) const {
        for (int i = 0; i < count(); ++i) {
            const TextAttr* favourite = at(i);
            if (std::strcmp(favourite->fontName(), attribute.fontName()) == 0 && favourite->size == attribute.size &&
                favourite->leading == attribute.leading && favourite->spacing == attribute.spacing &&
                favourite->widthScale == attribute.widthScale && favourite->heightScale == attribute.heightScale &&
                favourite->baseShift == attribute.baseShift && favourite->kerning == attribute.kerning)
                return i;
        }
        return -1;
    }
};
