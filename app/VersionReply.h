#pragma once

class VersionUnit;

// Reads the update service's reply into the unit: keyword lines from the first "ARC" on, at most 20 lines of at
// most 255 characters (a longer line goes on as the next), each ended by a line feed; text after the last line
// feed is not read. 0 when read; -1 for an empty reply, one without "ARC", or a value that is not an integer.
int readVersionReply(const char* text, int length, VersionUnit& unit);
