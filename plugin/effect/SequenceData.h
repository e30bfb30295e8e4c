#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/hostsdk/HostTypes.h"

class OrvalisPlug;

// The effect's sequence data. Live: "LIVE", four padding bytes and the plug object's address (16 bytes, the
// one layout; the 8-byte form of 32-bit hosts is not built). Flat: "FLAT", the handle's whole length as a
// little-endian 32-bit number, and the project text ending with the "**EndOfStream**" line and a NUL.
inline constexpr size_t kLiveRecordSize = 16;
inline constexpr size_t kFlatHeaderSize = 8;
inline constexpr const char kLiveTag[4] = {'L', 'I', 'V', 'E'};
inline constexpr const char kFlatTag[4] = {'F', 'L', 'A', 'T'};

bool hasTag(const unsigned char* bytes, size_t size, const char (&tag)[4]);
void writeFlatHeader(unsigned char* bytes, uint32_t length);
uint32_t flatLength(const unsigned char* bytes);

// Whether the bytes are flat data whose stored length is the handle's size and whose end line and final NUL
// lie inside it, so a read of them never runs past the handle.
bool isWholeFlatProject(const unsigned char* bytes, size_t handleSize);

// The live plugs of this library and the handles that own them. A live record is only ever a key into this
// table: an address that names no live plug is no project, and one whose plug another handle owns is a copy
// of that handle (a copied instance), never the plug's own.
class LivePlugRegistry {
public:
    struct Entry {
        OrvalisPlug* plug = nullptr;
        hostsdk::HostHandle owner = nullptr;
    };
    static LivePlugRegistry& instance();

    void enroll(OrvalisPlug* plug, hostsdk::HostHandle owner);
    void withdraw(const OrvalisPlug* plug);
    // The entry of the address a live record holds; a null plug when it names none.
    Entry find(uint64_t address) const;
    size_t size() const;
};

// A new 16-byte live record for the plug, enrolled as owned by the new handle; null when the host gives no
// handle.
hostsdk::HostHandle newLiveSequenceData(const hostsdk::HostCallData* inData, OrvalisPlug* plug);
// Writes the plug's live record into locked bytes of kLiveRecordSize.
void writeLiveRecord(unsigned char* bytes, const OrvalisPlug* plug);
uint64_t liveRecordAddress(const unsigned char* bytes);
