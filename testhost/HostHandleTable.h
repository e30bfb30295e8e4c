#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hostsdk/HostTypes.h"

// The host's movable memory: every handle counts its locks, and what a careful host would refuse is recorded
// as a fault instead of being forgiven (unlocking an unlocked handle, disposing or resizing a locked one, using
// a handle that is gone). The bytes of a new handle are filled with a pattern, never zero, so nothing relies on
// them.
class HostHandleTable {
public:
    HostHandleTable();
    ~HostHandleTable();
    HostHandleTable(const HostHandleTable&) = delete;
    HostHandleTable& operator=(const HostHandleTable&) = delete;

    hostsdk::HostHandle create(uint64_t bytes);
    void* lock(hostsdk::HostHandle handle);
    void unlock(hostsdk::HostHandle handle);
    void dispose(hostsdk::HostHandle handle);
    uint64_t size(hostsdk::HostHandle handle);
    int resize(hostsdk::HostHandle handle, uint64_t bytes);

    // A handle holding a copy of the bytes (the host handing saved data back).
    hostsdk::HostHandle adopt(const std::vector<unsigned char>& bytes);
    std::vector<unsigned char> bytesOf(hostsdk::HostHandle handle) const;
    bool isLive(hostsdk::HostHandle handle) const;
    int lockCount(hostsdk::HostHandle handle) const;
    size_t liveCount() const;
    const std::vector<std::string>& faults() const { return faults_; }
    void addFault(const std::string& text) { faults_.push_back(text); }

private:
    struct Block;
    Block* find(hostsdk::HostHandle handle, const char* operation);
    const Block* find(hostsdk::HostHandle handle) const;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::string> faults_;
};
