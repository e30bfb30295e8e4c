#pragma once

class OrvalisApp;
class VellMaterialPanel;
class ovWindow;

// The workspace's Material Editor (panel kind 6) over the application's swatch libraries, clipboard, transform
// dialog and neighbouring panels; the scene manager reaches it after undo and before its swatch records go.
VellMaterialPanel* createMaterialEditor(OrvalisApp* app, ovWindow* frame, const char* title);
