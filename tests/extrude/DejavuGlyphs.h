#pragma once

#include "../geometry/PolyShapeTestSupport.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

// The DejaVu glyph outlines of the geometry fixture (tools/dump_glyph_outlines.cpp), by character code; loops of
// fewer than three points are left out.
inline std::map<int, std::vector<polytest::Ring>> dejavuGlyphLoops() {
  std::map<int, std::vector<polytest::Ring>> glyphs;
  std::ifstream in(std::string(KINEMORA_TEST_DATA) + "/geometry/dejavu_glyphs.txt");
  std::string word;
  int code, count;
  while (in >> word >> code >> count) {
    for (int i = 0; i < count; ++i) {
      int n;
      in >> word >> n;
      polytest::Ring ring(n);
      for (auto& p : ring) in >> p.x >> p.y;
      if (n >= 3) glyphs[code].push_back(ring);
    }
  }
  return glyphs;
}
