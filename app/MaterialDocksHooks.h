#pragma once

class OrvalisApp;
class VellPalettePanel;
class ovWindow;

// The Material Docks panel (kind 7) with what it reaches of the application.
VellPalettePanel* createMaterialDocks(OrvalisApp* app, ovWindow* frame, const char* title);
