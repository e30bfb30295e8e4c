#pragma once

#include <memory>

class ovPicture;

// The picture file stretched to the size, 24 bits per pixel; throws the integer -1 when the file cannot be made
// into a picture.
std::unique_ptr<ovPicture> ovPictureFromFile(const char* path, int width, int height);
