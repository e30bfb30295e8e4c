#pragma once

class Object;
class TextBlock;

// Whether an object is the glyph of a character of a text block (an extruded object whose face profile is a
// character outline), giving that block. No object class of the scene graph is a glyph by itself.
bool getGlyphTextBlock(Object* object, TextBlock** block);

// The text block an object stands for: for a glyph its block; otherwise null.
TextBlock* textBlockOfObject(Object* object);

// Whether a glyph object stands for a separator character (blank, line break); false for every other object.
bool isSeparatorGlyph(Object* object);
