// Tests of ModuleFile: executable and code address.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/sys/ModuleFile.h"

TEST(ModuleFile, ExecutableAndCodeAddress) {
    std::string exe;
    ASSERT_TRUE(moduleFileName(nullptr, exe));
    // This ties the test to the name of the test program; renaming the program means changing the
    // text here.
    EXPECT_NE(exe.find("platform_sys_tests"), std::string::npos);
    EXPECT_EQ(exe[0], '/');

    const HMODULE own = moduleContaining(reinterpret_cast<const void*>(&moduleContaining));
    ASSERT_NE(own, nullptr);
    std::string name;
    ASSERT_TRUE(moduleFileName(own, name));
    EXPECT_EQ(name, exe); // the static library lives inside the test program

    const HMODULE libc = moduleContaining(reinterpret_cast<const void*>(&getpid));
    ASSERT_NE(libc, nullptr);
    ASSERT_TRUE(moduleFileName(libc, name));
    EXPECT_NE(name.find("libc"), std::string::npos);
    // Null is no code address and gives no module, whereas moduleFileName above takes a null
    // module as the running program.
    EXPECT_EQ(moduleContaining(nullptr), nullptr);
}
