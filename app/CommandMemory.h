#pragma once

// A command in which memory ran out (an import, an open, a paste) fails with this message and leaves the open
// document as it was; the program goes on. The message reaches the user through the OK alert, or the last-error
// text in a program without one.
void reportCommandOutOfMemory();
