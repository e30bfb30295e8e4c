#pragma once

class OrvalisApp;
class VellProfilePanel;
class ovWindow;

// The Material Splits panel (kind 12) with what it reaches of the application.
VellProfilePanel* createMaterialSplits(OrvalisApp* app, ovWindow* frame, const char* title);
// The Object Style Swatches panel, when open, re-renders the swatch whose style holds the extrusion style the
// Material Splits panel edits; nothing while either is closed.
void refreshSplitsStyleSwatch();
