#pragma once

#include <string>

class SceneX;

// Asking the user for the name of a new or renamed member (the swatch panels' road).

// The size of the name buffers below.
constexpr int kNameBufferSize = 256;

// The one-line question for a name, prefilled with the text (at most 255 characters). True with the user's
// answer in the text when it is confirmed and not empty; Cancel or an empty answer leaves the text as it was.
bool promptForName(const char* prompt, char* text);

// Makes the name (a buffer of kNameBufferSize bytes) one the scene can take: legal as a file name, and held
// neither by a swatch file of that kind (SwatchKind; other numbers test no swatch files) nor by a member of the
// scene. An illegal or taken name is explained and the user asked for another, with a suggestion; true when the
// buffer holds an accepted name, false when the user gave back the name it held on entry.
bool validateNewName(SceneX* scene, char* name, int swatchKind);
// The explanation given for a name that is no legal file name, with its cleaned form as the suggestion.
std::string illegalNameMessage(const char* name);
