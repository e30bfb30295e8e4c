#pragma once

#include <string>

// The names under which the font menus show a face: the family a full name belongs to and the style that follows
// it, from the style words foundries put at the end of their face names ("Bold", "Cond", "MT", ...).

// The family of a face name: trailing style words are taken off one by one; a style word glued to the end of a
// longer word is only taken off when the rest of that word goes as well. Unless keepHyphen, the name is first cut
// before its last hyphen.
std::string familyOf(const std::string& name, bool keepHyphen);

// The style of a menu name after its family: "Plain" when nothing follows the family.
std::string styleAfterFamily(const std::string& sortName, const std::string& family);

// The menu name of a full name: one trailing "Plain", "Regular", "Standard" or "Roman" taken off with the space or
// hyphen before it; "[Unknown]" for an empty result.
std::string sortNameOf(const std::string& fullName);
