// ModuleFile: module handles and file names over the dynamic loader.
#include "platform/sys/ModuleFile.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace {

bool executablePath(std::string& out) {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return false;
    out.assign(buffer.data(), static_cast<size_t>(length));
    return true;
}

} // namespace

HMODULE moduleContaining(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

bool moduleFileName(HMODULE module, std::string& out) {
    if (module == nullptr) return executablePath(out);
    Dl_info info{};
    if (dladdr(module, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') return false;
    // The main program's entry may carry only the name it was started by; resolve it.
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved) == nullptr) return executablePath(out);
    out = resolved;
    return true;
}
