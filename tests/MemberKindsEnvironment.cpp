// Registers every member kind with the scene before the tests of a program run, as the application does at
// start-up, so that scenes read, copy and create members of every class.
#include "document/MemberKinds.h"

#include <gtest/gtest.h>

namespace {

class MemberKindsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { registerMemberKinds(); }
};

[[maybe_unused]] ::testing::Environment* const kMemberKinds =
    ::testing::AddGlobalTestEnvironment(new MemberKindsEnvironment);

} // namespace
