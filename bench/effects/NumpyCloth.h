#pragma once

// The cloth in numpy's vectorised form (tools/cloth_vectorised.py), the peer of the flag benchmarks: the best of
// a number of runs on a grid of points a side through a number of frames, in seconds, or -1 without numpy.

#include <cstdio>
#include <string>

inline double numpyClothSeconds(int side, int frames, int runs) {
    const std::string command = "/usr/bin/python3 " KINEMORA_SOURCE_DIR "/tools/cloth_vectorised.py " +
                                std::to_string(side) + " " + std::to_string(frames) + " " + std::to_string(runs) +
                                " 2>/dev/null";
    double seconds = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
        pclose(pipe);
    }
    return seconds;
}
