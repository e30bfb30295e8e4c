// ShellOpen: opens a document or address with the user's associated program through xdg-open.
#include "platform/sys/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

extern char** environ;

bool shellOpen(const char* target) {
    if (target == nullptr || target[0] == '\0') return false;
    // A relative name that begins with '-' would be taken for an option of xdg-open.
    std::string argument = target;
    if (argument[0] == '-') argument = "./" + argument;
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
