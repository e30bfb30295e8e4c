#pragma once
// The number forms of FACT files beyond plain big-endian integers and floats: the 12-byte extended number
// (EXT), the change of handedness every matrix goes through, and the colour byte.
//
// EXT: an 80-bit IEEE extended value laid out as bytes 0-7 its 64-bit significand (explicit integer bit) least
// significant byte first, bytes 8-9 zero, bytes 10-11 sign and 15-bit exponent (bias 16383) least significant
// byte first: the 96-bit big-endian extended layout with all twelve bytes reversed, which is also how x86-64
// stores a long double.

#include "foundation/Matrix4.h"

#include <cstdint>

constexpr int kFactExtendedSize = 12;

void encodeFactExtended(double value, uint8_t bytes[kFactExtendedSize]);
// Exponent 0x7FFF reads as infinity with the sign; values beyond a double's range as infinity, below it as 0.
double decodeFactExtended(const uint8_t bytes[kFactExtendedSize]);

// Rows x, y, z and translation t become (x.x, x.y, -x.z), (y.x, y.y, -y.z), (-z.x, -z.y, z.z) and
// (t.x, t.y, -t.z): the same change turns the scene's matrices into the file's and back.
Matrix4 convertFactMatrix(const Matrix4& matrix);

// A colour channel as a FACT colour byte: the integer part of value * 255.99, low 8 bits.
uint8_t factColorByte(double value);
