#pragma once

#include <memory>

class ovPicture;

// The about box's and the start-up splash's background: the interface's grey, lightest at the top, inside a
// raised frame, so that the captions' black text reads on every line.
std::unique_ptr<ovPicture> makeSplashPicture(int width, int height);
