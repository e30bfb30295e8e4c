#include "text/GlyphText.h"

#include "scene/Object.h"

// Glyph objects are extruded objects with character profiles; until that object class exists no object
// answers to a text block.
bool getGlyphTextBlock(Object*, TextBlock** block) {
  if (block) *block = nullptr;
  return false;
}

TextBlock* textBlockOfObject(Object* object) {
  TextBlock* block = nullptr;
  return getGlyphTextBlock(object, &block) ? block : nullptr;
}

bool isSeparatorGlyph(Object*) { return false; }
