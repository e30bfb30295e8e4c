// The Material Docks' and Material Splits' pictures, compiled into the panels' library.
#pragma once

enum MaterialDockPicture : int {
    kDockBackgroundPicture = 28101,
    kSplitsVisibilityOffPicture = 168,
    kSplitsVisibilityOnPicture = 174,
    kSplitsSplitOffPicture = 178,
    kSplitsSplitOnPicture = 179,
    // The move, scale and zoom buttons show the scene views' hand, dolly and zoom pictures.
    kSplitsMoveOffPicture = 171,
    kSplitsMoveOnPicture = 189,
    kSplitsScaleOffPicture = 119,
    kSplitsScaleOnPicture = 120,
    kSplitsZoomOffPicture = 170,
    kSplitsZoomOnPicture = 190,
};

// The marker picture of dock 0 to 5.
int dockMarkerPicture(int dock);
// Registers this table and those of the views and the toolkit, whose pictures the toolbar shows; again does
// nothing.
void registerMaterialDockPictures();
