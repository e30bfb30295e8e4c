// The Material Editor's pictures, compiled into the panels' library.
#pragma once

// The pictures the editor's own buttons show.
enum MaterialPanelPicture : int {
    kMaterialOptionsPicture = 20638,
    kMaterialOptionsDisabledPicture = 20639,
    kPreviewTexturePicture = 20640,
    // The swatch bins' delete button.
    kDeleteSwatchesPicture = 20828,
};

// Registers the panels' table (and the toolkit's, whose pictures the rows show too); again does nothing.
void registerMaterialPanelResources();
