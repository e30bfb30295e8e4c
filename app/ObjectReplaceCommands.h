#pragma once

class VellObjectManager;

// The Object Controls panel's Replace and Reload: the object manager's operations for the current object, and the
// messages their results give the user.
void replaceCurrentObject(VellObjectManager& objects);
void reloadSelectedObjects(VellObjectManager& objects);
// The message a result gives, or null for none (done, cancelled, or a result that says nothing to the user).
const char* replaceResultMessage(int result);
const char* reloadResultMessage(int result, bool currentIsExtruded);
