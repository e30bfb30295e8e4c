// SequenceData: the live and flat forms of the effect's sequence data and the registry of live plugs.
#include "plugin/effect/SequenceData.h"

#include "plugin/effect/HostHandles.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// Compared without its NUL, as 15 characters.
const char kEndLine[] = "**EndOfStream**";

// Guards the table below; each registry method that touches the table takes it. As a local static
// it is built on first use, whatever the start-up order of other globals.
std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<uint64_t, LivePlugRegistry::Entry>& registryTable() {
    static std::unordered_map<uint64_t, LivePlugRegistry::Entry> table;
    return table;
}

uint64_t addressOf(const OrvalisPlug* plug) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(plug));
}

} // namespace

// The tags are four characters with no NUL, so the comparison has a fixed length and the size is
// tested first.
bool hasTag(const unsigned char* bytes, size_t size, const char (&tag)[4]) {
    return bytes != nullptr && size >= 4 && std::memcmp(bytes, tag, 4) == 0;
}

void writeFlatHeader(unsigned char* bytes, uint32_t length) {
    std::memcpy(bytes, kFlatTag, 4);
    // Lowest byte first on any machine: a length of 300 is stored as 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<unsigned char>(length >> (8 * i));
}

uint32_t flatLength(const unsigned char* bytes) {
    uint32_t length = 0;
    // Widened before the shift, because a byte of 128 or more moved up by 24 would overflow a
    // signed int. The caller must have made sure of 8 readable bytes.
    for (int i = 0; i < 4; ++i) length |= static_cast<uint32_t>(bytes[4 + i]) << (8 * i);
    return length;
}

bool isWholeFlatProject(const unsigned char* bytes, size_t handleSize) {
    if (!hasTag(bytes, handleSize, kFlatTag) || handleSize < kFlatHeaderSize) return false;
    const size_t length = flatLength(bytes);
    const size_t endLength = sizeof kEndLine - 1;
    // The smallest length that passes is 24: 8 for the header, 15 for the end line and 1 for the
    // NUL.
    if (length != handleSize || length < kFlatHeaderSize + endLength + 1) return false;
    // The text ends with its NUL, and the end line lies before it.
    if (bytes[length - 1] != 0) return false;
    const unsigned char* text = bytes + kFlatHeaderSize;
    const size_t textLength = length - kFlatHeaderSize - 1;
    // Searches from the back, where the end line normally lies. The length test above keeps the
    // unsigned start from wrapping: at 24 bytes the text is 15 long and only position 0 is tried.
    for (size_t at = textLength - endLength + 1; at-- > 0;)
        if (std::memcmp(text + at, kEndLine, endLength) == 0) return true;
    return false;
}

LivePlugRegistry& LivePlugRegistry::instance() {
    static LivePlugRegistry registry;
    return registry;
}

// Enrolling a plug again replaces its entry and so moves it to the new owner.
void LivePlugRegistry::enroll(OrvalisPlug* plug, hostsdk::HostHandle owner) {
    std::lock_guard<std::mutex> guard(registryMutex());
    registryTable()[addressOf(plug)] = Entry{plug, owner};
}

// Must happen before the plug's memory is freed, or find would go on returning a dangling pointer.
// Withdrawing an unknown plug does nothing.
void LivePlugRegistry::withdraw(const OrvalisPlug* plug) {
    std::lock_guard<std::mutex> guard(registryMutex());
    registryTable().erase(addressOf(plug));
}

// Returns a copy made under the lock. The lock does not keep the plug itself alive afterwards.
LivePlugRegistry::Entry LivePlugRegistry::find(uint64_t address) const {
    std::lock_guard<std::mutex> guard(registryMutex());
    auto it = registryTable().find(address);
    return it != registryTable().end() ? it->second : Entry{};
}

size_t LivePlugRegistry::size() const {
    std::lock_guard<std::mutex> guard(registryMutex());
    return registryTable().size();
}

void writeLiveRecord(unsigned char* bytes, const OrvalisPlug* plug) {
    // Clears the four padding bytes between tag and address too, so the record holds no stray
    // memory.
    std::memset(bytes, 0, kLiveRecordSize);
    std::memcpy(bytes, kLiveTag, 4);
    const uint64_t address = addressOf(plug);
    std::memcpy(bytes + 8, &address, sizeof address);
}

uint64_t liveRecordAddress(const unsigned char* bytes) {
    uint64_t address = 0;
    // Copied bytewise, so the locked bytes need no particular alignment.
    std::memcpy(&address, bytes + 8, sizeof address);
    return address;
}

hostsdk::HostHandle newLiveSequenceData(const hostsdk::HostCallData* inData, OrvalisPlug* plug) {
    hostsdk::HostHandle handle = newHostHandle(inData, kLiveRecordSize);
    if (handle == nullptr) return nullptr;
    {
        HostHandleLock lock(inData, handle);
        if (lock.bytes() == nullptr || lock.size() < kLiveRecordSize) {
            disposeHostHandle(inData, handle);
            return nullptr;
        }
        writeLiveRecord(lock.bytes(), plug);
    }
    // Enrolled only once the record is written, so a failure above leaves no entry behind in the
    // registry.
    LivePlugRegistry::instance().enroll(plug, handle);
    return handle;
}
