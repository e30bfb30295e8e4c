#pragma once
// The whole of a model file in memory. Readers parse from memory so that a line of any length reads as one
// line and a last line without a line end is read like the others.

#include <string>

// Reads the regular file at `path` into `bytes`: 0, or -1 when it cannot be opened, is no regular file or
// cannot be read whole.
int readModelFileBytes(const char* path, std::string& bytes);

// Gives the memory of the bytes back once the reader is done with them: assigning an empty string would keep
// the block for the string's next contents.
void releaseModelFileBytes(std::string& bytes);
