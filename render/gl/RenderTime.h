// How a render steps the scene's time for its sub-frames and fields, through the application's track
// manager when there is one, the media time, and the host's callbacks in the display state.
#pragma once

class ViewDisplayState;

// The frame a render starts at: the state's frame callback when a progress callback is installed, else the
// track manager's current frame, else 0.
double renderStartFrame(const ViewDisplayState& state);
// Frames per second of the track manager, 30 without one.
double renderFramesPerSecond();
// Moves the scene to the frame: the media time, the track manager's time (evaluating the scene), and the
// progress callback with the time in seconds.
void moveRenderTime(const ViewDisplayState& state, double frame);
