// ReadOnlyFileMapping: a file mapped read-only whose pages read as zeros once the file shrinks beneath them.
#include "platform/sys/ReadOnlyFileMapping.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

// The ranges of the live mappings. A fault in one of them is the file having shrunk: the handler puts a page of
// zeros in the missing page's place and the read goes on. Only these fixed slots are read in the handler, so it
// takes no lock and allocates nothing; when all are taken, files are read the ordinary way.
constexpr int kSlots = 64;
struct MappedRange {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
};
MappedRange ranges[kSlots];
struct sigaction previousAction;

bool replaceMissingPage(uintptr_t address) {
    for (MappedRange& range : ranges) {
        const uintptr_t begin = range.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= range.end.load(std::memory_order_acquire)) continue;
        const uintptr_t pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
        void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
        return mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
    }
    return false;
}

void onBusError(int signal, siginfo_t* info, void* context) {
    if (info != nullptr && replaceMissingPage(reinterpret_cast<uintptr_t>(info->si_addr))) return;
    // Not ours: whatever handled the signal before handles it now.
    if (previousAction.sa_flags & SA_SIGINFO) {
        if (previousAction.sa_sigaction != nullptr) previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler == SIG_IGN) return;
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != nullptr) {
        previousAction.sa_handler(signal);
        return;
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &standard, nullptr);
    raise(SIGBUS);
}

bool installBusErrorHandler() {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousAction) == 0;
}

int claimSlot(uintptr_t begin, uintptr_t end) {
    static const bool installed = installBusErrorHandler();
    if (!installed) return -1;
    static std::mutex claiming;
    std::lock_guard<std::mutex> lock(claiming);
    for (int i = 0; i < kSlots; ++i) {
        if (ranges[i].begin.load(std::memory_order_relaxed) != 0) continue;
        ranges[i].end.store(end, std::memory_order_release);
        ranges[i].begin.store(begin, std::memory_order_release);
        return i;
    }
    return -1;
}

} // namespace

ReadOnlyFileMapping::ReadOnlyFileMapping(const char* path, size_t maxSize) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0 ||
        uint64_t(status.st_size) > maxSize) {
        close(descriptor);
        return;
    }
    const size_t size = size_t(status.st_size);
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (mapping == MAP_FAILED) return;
    const uintptr_t begin = reinterpret_cast<uintptr_t>(mapping);
    slot_ = claimSlot(begin, begin + size);
    if (slot_ < 0) {
        munmap(mapping, size);
        return;
    }
    data_ = static_cast<const unsigned char*>(mapping);
    size_ = size;
}

ReadOnlyFileMapping::~ReadOnlyFileMapping() {
    if (data_ == nullptr) return;
    ranges[slot_].begin.store(0, std::memory_order_release);
    ranges[slot_].end.store(0, std::memory_order_release);
    munmap(const_cast<unsigned char*>(data_), size_);
}
