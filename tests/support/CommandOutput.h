#pragma once

#include <cstdio>
#include <string>

// Everything a shell command writes to its standard output, for tests that ask a reference program (djpeg,
// Pillow, ffprobe) what it makes of a file; empty when the command cannot be started.
inline std::string commandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}
