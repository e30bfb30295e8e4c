#pragma once

class Profile;
class SceneX;

// A copy of the profile in another scene under a member copy mode, made by its kind; a library profile of
// the same name already in the scene is used instead of a copy.
Profile* copyProfileInto(SceneX* target, Profile* source, int mode);
// Gives the target the source's values when both are of one kind; false (nothing changed) otherwise.
bool assignProfile(Profile* target, Profile* source);
