// Running another X program from a test while the layer's messages keep being dispatched, so that the
// program's requests to the display (a clipboard read, say) are answered meanwhile.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"

extern char** environ;

namespace wintest {

// Runs a program found on the path with its standard input and output on files (none when empty),
// dispatching the layer's messages meanwhile; true when it exits with 0 within five seconds.
inline bool runToolPumping(std::vector<std::string> args, const std::string& input, const std::string& output) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!input.empty()) posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    const bool spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    if (!spawned) return false;
    int status = 0;
    const DWORD end = GetTickCount() + 5000;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (GetTickCount() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        kinemora::win::dispatchPending();
        Sleep(5);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace wintest
