// Mesa 22.3's llvmpipe reads memory it has freed on the first draw through a newly compiled ARB fragment program
// that samples a texture (a standalone OSMesa program of one quad shows it under valgrind), and the OpenGL road's
// sums and composite draw through such programs. Where that memory is gone, as it can be under the address
// sanitizer, the read faults inside Mesa now and then, so the sanitizer pass leaves these tests to the default
// build.
#include <gtest/gtest.h>
#include "platform/sys/Sanitizers.h"

#if defined(KINEMORA_ADDRESS_SANITIZER)
namespace {

class MesaFragmentProgramFault : public ::testing::Environment {
public:
    void SetUp() override { GTEST_SKIP() << "Mesa's fault on a fragment program's first draw"; }
};

const ::testing::Environment* const kSkip = ::testing::AddGlobalTestEnvironment(new MesaFragmentProgramFault);

} // namespace
#endif
