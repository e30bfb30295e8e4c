#pragma once

#include <stdexcept>
#include <string>

// A software render that cannot be set up (no camera to render from); the message is for the user.
class RasterSceneError : public std::runtime_error {
public:
    explicit RasterSceneError(const std::string& message) : std::runtime_error(message) {}
};
