#pragma once

#include <string>
#include <vector>

// Runs a program found on the PATH with an argument vector (never through a shell), its output discarded, and
// waits for it. Answers its exit status, or -1 when it could not be started or did not exit normally.
int runProgramAndWait(const std::vector<std::string>& arguments);
