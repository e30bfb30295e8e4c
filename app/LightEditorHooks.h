#pragma once

class OrvalisApp;
class VellLightPanel;
class ovWindow;

// The Light Editor (panel kind 9) with what it reaches of the application, and the document's hooks that keep it
// on the scene's lights.
VellLightPanel* createLightEditor(OrvalisApp* app, ovWindow* frame, const char* title);

// The swatch records are going with the scenes they live in: the open Material Editor and Light Editor let go of
// the records they show. Both editors install it as the document's hook, whichever opens first.
void releaseEditorSwatchRecords();
