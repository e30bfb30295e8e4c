#pragma once

// The file kinds 1 to 34 of the open and save dialogs and the picture and movie writers: display texts, dialog
// filter patterns, and the extensions of the picture and movie kinds 3 to 13.

// The display text; for kinds 5 to 34 with `sequence` followed by " Sequence". The texts are constant for the
// whole run. An unknown kind gives an empty text (" Sequence" with the flag).
const char* fileKindDescription(int kind, bool sequence);
// The dialog filter pattern, e.g. "*.jpg;*.jpeg"; empty for an unknown kind.
const char* fileKindPattern(int kind);
// Puts the kind's extension on the path in place (kinds 3 to 13): an extension of at most three characters
// after the last '/' is replaced, anything else is kept and the extension appended. Other kinds leave the
// path unchanged. The buffer holds `size` bytes; the result is cut to fit it.
void replaceExtensionForKind(char* path, int kind, int size = 260);
