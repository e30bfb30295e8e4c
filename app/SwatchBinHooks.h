#pragma once

class OrvalisApp;
class VellSwatchBinPanel;
class ovWindow;

// One of the four swatch bins (panel kinds 5, 8, 10 and 11) with what it reaches of the application.
VellSwatchBinPanel* createSwatchBin(OrvalisApp* app, int kind, ovWindow* frame, const char* title);
