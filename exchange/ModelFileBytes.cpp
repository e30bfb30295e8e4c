// Reading a model file whole.
#include "exchange/ModelFileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Loads a regular file into a string through POSIX calls, and frees such a string later. Type and
// size are asked of the open descriptor, so they describe the very file that is read.
int readModelFileBytes(const char* path, std::string& bytes) {
    bytes.clear();
    if (path == nullptr) return -1;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    try {
        bytes.resize(static_cast<size_t>(info.st_size));
    } catch (...) {
        ::close(fd);
        return -1;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal may interrupt the read before any byte arrives; it is then simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    // A file that shrank while it was read gives what was there.
    bytes.resize(done);
    return 0;
}

void releaseModelFileBytes(std::string& bytes) {
    std::string().swap(bytes);
}
