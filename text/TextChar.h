#pragma once

#include <cstdint>

// One character of a text block, as far as the scene graph reads it.
class TextChar {
public:
  TextChar() = default;

  static bool isSeparator(int code) { return code == 1 || code == 10 || code == 13 || code == 32; }
  bool isSeparator() const { return isSeparator(code); }

  int16_t code = 0;
  double CharWidth = 0.0;
  double CharBaseY = 0.0;
  double CharBaseShift = 0.0;
};
