#pragma once

#include "app/SetupPanelKinds.h"
#include "app/VellObjectManager.h"
#include "panels/VellObjectEditorPanel.h"

class OrvalisApp;
class ovWindow;
class VellPanelStandIn;

// The panel child of a workspace panel kind: the panels the model reaches by their own calls get their own
// class, the others a plain stand-in.
VellPanelStandIn* createPanelChild(int kind, ovWindow* frame, const char* title, const char* panelClass);

// What the Object Drawing panel's canvases reach of the program: the preferences' bevel library and paste offset,
// and the object manager's vector and text objects.
VellObjectEditorPanel::CanvasHooks objectDrawingHooks(OrvalisApp* app);

// The open panel of that kind as the class the object manager talks to, or null while it is not open.
template <class PanelClass>
PanelClass* findOpenPanel(int kind);

// Tells the open panel of that kind that the selection changed, in that mode; nothing while it is not open.
void tellSelectionChanged(int kind, int mode);
