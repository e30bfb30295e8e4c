// Precompiles GoogleTest's header for every test program of a g++ build (cmake/Kinemora.cmake): a program of its
// own, so that the header is compiled with the flags of a program, and an empty one.
#include <gtest/gtest.h>
