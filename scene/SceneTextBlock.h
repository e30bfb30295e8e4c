#pragma once

#include "scene/SceneMember.h"

// What the scene and its objects ask of a text block: the official name (the name of the object that stands
// for the whole text) and whether the text is linked, so that selecting one glyph selects all of them. Every
// member of the text block kind fills it; characters, layout and fonts live with the text.
class SceneTextBlock : public SceneMember {
public:
    using SceneMember::SceneMember;

    virtual const char* officialName() const = 0;
    virtual bool isLinked() const = 0;
    // Removes the character at the index; true when the block has no characters left.
    virtual bool removeCharacter(int index) = 0;
};
