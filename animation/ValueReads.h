#pragma once

class CommandIO;

// The typed reads of the animation records' keyword handlers. A value that cannot be read leaves its field as it
// was and is noted among the stream's recovery warnings; the handler still succeeds, so one damaged number never
// stops a load. Numbers keep the lenient reading stored files rely on: "12.9" read as a whole frame is 12.

// Room for any name a fixed name field holds.
constexpr int kNameFieldSize = 256;

bool readRealOrNote(CommandIO* io, const char* keyword, double* value);
// n reals in a row, all or nothing: the values change only when every one was read.
bool readRealsOrNote(CommandIO* io, const char* keyword, double* values, int n);
bool readSwitchOrNote(CommandIO* io, const char* keyword, int* value);
// A real kept in single precision, as the editors show it: rounded to the nearest float. One beyond the float range
// would become infinite, and be saved back so: it is noted and the field kept.
bool readSingleOrNote(CommandIO* io, const char* keyword, double* value);

// The outcome of reading a token into a fixed name field.
enum class NameRead { Read, Skipped, Failed };
// A token for a name field of kNameFieldSize bytes: a longer token is cut to 255 characters and the cut noted; a
// token too long even for the stream's reading room is noted and skipped. Failed when no token can be read.
NameRead readNameField(CommandIO* io, const char* keyword, char (&field)[kNameFieldSize]);

// A real truncated toward zero to a whole number; false (out untouched) when it is undefined or outside the
// 32-bit range.
bool truncateToInt(double value, int* out);
