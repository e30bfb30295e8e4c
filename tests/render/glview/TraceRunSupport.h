// Running a test of this program under `apitrace trace` (forwarding to Mesa's OSMesa behind the library that
// adds the entry-point lookup the tracer needs for client arrays) and reading the trace back as `apitrace dump` text, for the tests that check exact OpenGL calls.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gltrace {

inline std::string selfPath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The OSMesa library this program runs on, from its memory map.
inline std::string loadedOSMesa() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find("libOSMesa", slash) != std::string::npos) return line.substr(slash);
    }
    return {};
}

inline bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return false;
}

inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The dump of this program running only the test `filter` with the variable set; empty when it cannot run.
inline std::string traceOfSubject(const char* subjectVariable, const std::string& filter) {
#ifdef KINEMORA_TRACED_GL
    const std::string mesa = KINEMORA_TRACED_GL;
#else
    const std::string mesa = loadedOSMesa();
#endif
    if (mesa.empty()) return {};
    char folder[] = "/tmp/gltraceXXXXXX";
    if (!mkdtemp(folder)) return {};
    const std::string trace = std::string(folder) + "/subject.trace";
    run("TRACE_LIBGL='" + mesa + "' " + subjectVariable + "=1 apitrace trace -o '" + trace + "' '" + selfPath() +
        "' --gtest_filter=" + filter + " 2>&1");
    const std::string dump = run("apitrace dump --color=never '" + trace + "' 2>/dev/null");
    std::remove(trace.c_str());
    rmdir(folder);
    return dump;
}

// Every call of the list appears in the dump, in order.
inline void expectCallsInOrder(const std::string& dump, const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& call : expected) {
        const size_t found = dump.find(call, at);
        ASSERT_NE(found, std::string::npos) << call << "\nafter:\n" << dump.substr(at, 600);
        at = found + call.size();
    }
}

} // namespace gltrace
