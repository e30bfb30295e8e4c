#pragma once

// Moves a file or folder into the user's trash by the freedesktop.org trash layout, so that it can be restored:
// the home trash ($XDG_DATA_HOME/Trash) when the item lies on the same file system, else the trash at the top
// of the item's own file system (.Trash/<uid> or .Trash-<uid>). Nothing is ever deleted: when no trash can take
// the item it stays where it is and the answer is false.
bool moveToTrash(const char* path);
