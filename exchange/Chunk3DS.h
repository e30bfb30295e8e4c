#pragma once
// The chunk identifiers of 3D Studio files that the reader and the writer know. A chunk is a u16 identifier,
// a u32 length that counts its 6 header bytes, its own data and every chunk nested in it, and then that content;
// numbers are little-endian.

#include <cstdint>

namespace chunk3ds {
constexpr uint16_t kMain = 0x4D4D;
constexpr uint16_t kEditor = 0x3D3D;
constexpr uint16_t kOtherTopLevel = 0xC23D;
constexpr uint16_t kNamedObject = 0x4000;
constexpr uint16_t kTriangleMesh = 0x4100;
constexpr uint16_t kPointList = 0x4110;
constexpr uint16_t kFaceList = 0x4120;
constexpr uint16_t kFaceMaterials = 0x4130;
constexpr uint16_t kTexCoords = 0x4140;
constexpr uint16_t kSmoothingGroups = 0x4150;
constexpr uint16_t kLocalAxes = 0x4160;
constexpr uint16_t kMaterialEntry = 0xAFFF;
constexpr uint16_t kMaterialName = 0xA000;
constexpr uint16_t kDiffuse = 0xA020;
constexpr uint16_t kSpecular = 0xA030;
constexpr uint16_t kShininess = 0xA040;
constexpr uint16_t kTransparency = 0xA050;
constexpr uint16_t kColorFloat = 0x0010;
constexpr uint16_t kColorByte = 0x0011;
constexpr uint16_t kColorFloatGamma = 0x0013;
constexpr uint16_t kPercentInt = 0x0030;
constexpr uint16_t kPercentFloat = 0x0031;
constexpr uint16_t kKeyframer = 0xB000;
constexpr uint16_t kMaterialLibrary = 0x3DAA;
constexpr uint16_t kLibraryMaterial = 0x3DFF;
constexpr uint32_t kHeaderSize = 6;
// The u16 counts of the point, face and coordinate lists: a mesh of this many points or faces cannot be written.
constexpr int kCountLimit = 65535;
} // namespace chunk3ds
