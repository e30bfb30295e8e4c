#pragma once

#include <cstddef>

// Time code: frame counts as "ss:ff", "mm:ss:ff" or "h:mm:ss:ff" at a frame rate, and back. The rate is the
// scene's float rate widened to double; every step truncates toward zero. The hours come from whole minutes of
// whole seconds before the rate divides, so at 29.97 frames per second 107892 frames are "60:00:00". Frames
// are not rescaled; parsing rounds the time up to the frame that shows the text, so every frame count reads
// back from its own time code, also at a fractional rate.

// Writes the time code of a frame count into out (cut to fit); the hours are written when forced or not 0.
void formatTimecode(int frames, float rate, bool forceHours, char* out, size_t size);

// The frame count a time code names. Bare digits are grouped by twos from the right ("123456" is 12:34:56);
// every other non-digit separates groups, which are frames, seconds, minutes and hours from the right (further
// groups are ignored, empty ones count 0). False, with *frames untouched, for a text longer than the 63
// characters of the working copy, a group of more than 19 digits or a result outside the 32-bit range.
bool parseTimecode(const char* text, float rate, int* frames);
