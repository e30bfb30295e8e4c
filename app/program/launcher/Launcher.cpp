// The program's own command: it chooses the OpenMP wait policy and hands the process over to the program beside
// it. The renderer's worker threads are to sleep as soon as their share of a frame is done, rather than spin for
// milliseconds at every barrier and after every frame while the user edits; the OpenMP runtime reads its wait
// policy from the environment once, while the program loads, before main runs. Setting it here, in a process that
// loads nothing but the C library, costs far less than the program starting itself a second time. A policy the
// user sets keeps its value.
#include <climits>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

constexpr char kProgramName[] = "kinemora-program";

} // namespace

int main(int, char** argv) {
    setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return 127;
    path[length] = 0;
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr || static_cast<std::size_t>(slash + 1 - path) + sizeof kProgramName > sizeof path) return 127;
    std::memcpy(slash + 1, kProgramName, sizeof kProgramName);
    execv(path, argv);
    // Nothing is loaded here that could show a message: the shell's status for a program that cannot run says it.
    return 127;
}
