#pragma once

#include <cstdlib>

#include <unistd.h>

namespace threadwaits {

// The program runs the renderer with the OpenMP runtime's passive wait policy (its launcher sets it before the
// runtime loads): workers that have nothing to do sleep, where by the runtime's own default they spin through
// every serial stretch between two parallel regions (the scene's set-up, the picture's hand-over), which at 15
// threads costs more CPU time than the frames themselves. A benchmark of the renderer's CPU time runs the same
// way: started without a policy, it starts itself once more with it, since the runtime has read its environment
// already. A policy the caller chose is kept, so the default can still be measured.
inline void startWithProgramWaitPolicy(char** argv) {
    if (std::getenv("OMP_WAIT_POLICY") != nullptr) return;
    if (setenv("OMP_WAIT_POLICY", "PASSIVE", 0) != 0) return;
    execv("/proc/self/exe", argv);
}

} // namespace threadwaits
