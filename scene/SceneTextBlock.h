#pragma once

#include <vector>

#include "scene/SceneMember.h"

class Object;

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

    // The animation's text granularity: 0 none, 1 block, 2 paragraph, 3 line, 4 word, 5 character.
    int animateByMode() const { return animateByMode_; }
    void setAnimateByMode(int mode) { animateByMode_ = mode; }
    // The block's glyph objects split into the groups of a granularity (block, paragraph, line or word), in
    // character order, none of them empty; nothing for the other modes.
    virtual void collectElementGroups(int mode, std::vector<std::vector<Object*>>& groups) const = 0;

private:
    int animateByMode_ = 0;
};
