// Port names as the port tables keep them.
#include "scene/PortName.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

struct KeptName {
    KeptName* next;
    uint32_t hash;
    char text[PortEntry::kNameSize];

    // The name, already cut at length, is this one.
    bool holds(const char* name, size_t length, uint32_t nameHash) const {
        return hash == nameHash && std::strncmp(text, name, length) == 0 && text[length] == '\0';
    }
};

// The kept names by hash. Names are only ever added, and a name once kept stays where it is for the rest of the
// run: ports, and the inputs linked to them, point at it. The pool is reached through a pointer that is never
// destroyed, so that no port outliving the static objects finds its name gone.
class KeptNames {
public:
    // The name is cut to the kept size at length.
    const KeptName* keep(const char* name, size_t length, uint32_t hash) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const KeptName* kept = find(name, length, hash)) return kept;
        auto* made = new KeptName;
        std::memcpy(made->text, name, length);
        made->text[length] = '\0';
        made->hash = hash;
        made->next = buckets_[hash % kBuckets];
        buckets_[hash % kBuckets] = made;
        return made;
    }

private:
    const KeptName* find(const char* name, size_t length, uint32_t hash) const {
        for (const KeptName* kept = buckets_[hash % kBuckets]; kept != nullptr; kept = kept->next)
            if (kept->holds(name, length, hash)) return kept;
        return nullptr;
    }
    static constexpr uint32_t kBuckets = 509;
    KeptName* buckets_[kBuckets] = {};
    std::mutex mutex_;
};

KeptNames& keptNames() {
    static KeptNames* names = new KeptNames;
    return *names;
}

} // namespace

PortKey internPortName(const char* name) {
    // Most names come from the same static tables time and again, so the text's address picks a slot that
    // remembers the kept name last met there; the text is compared all the same (the caller's buffer may since
    // hold another name), which is still quicker than hashing it. Any kept name is valid for ever, so a slot
    // another thread just overwrote can only cost a miss.
    static std::atomic<const KeptName*> recent[256];
    const auto address = reinterpret_cast<uintptr_t>(name);
    std::atomic<const KeptName*>& slot = recent[(address >> 3 ^ address >> 11) % 256];
    const KeptName* kept = slot.load(std::memory_order_acquire);
    if (kept != nullptr && std::strncmp(kept->text, name, PortEntry::kNameSize - 1) == 0)
        return PortKey(kept->text, kept->hash);
    uint32_t hash = 2166136261u;
    size_t length = 0;
    for (; length < PortEntry::kNameSize - 1 && name[length] != '\0'; ++length)
        hash = (hash ^ static_cast<unsigned char>(name[length])) * 16777619u;
    kept = keptNames().keep(name, length, hash);
    slot.store(kept, std::memory_order_release);
    return PortKey(kept->text, kept->hash);
}
