// Every test program sees the same fonts on every machine: those of the test list's font packages, through the
// fontconfig configuration of tests/data/fontconfig, whatever else the machine has installed. Text measured in a
// test would otherwise change with the faces fontconfig happens to pick. fontconfig reads its configuration at
// its first use, long after this runs; programs the tests start inherit the setting.
#include <cstdlib>

namespace {

const bool kTestFontsChosen = setenv("FONTCONFIG_FILE", KINEMORA_TEST_FONTCONFIG, 1) == 0;

} // namespace
