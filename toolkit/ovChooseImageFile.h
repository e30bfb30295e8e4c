#pragma once

#include <string>

class ovPicture;

// What the program tells the image file dialog once at start-up: whether movies can be chosen (the movie reader
// is built in) and its own test of whether a file opens as an image or a movie. Without a test, the files the
// toolkit's picture reader knows pass.
using ovOpenableImageTest = bool (*)(const char* path);
void ovSetImageFileServices(bool offerMovies, ovOpenableImageTest isOpenable);
bool ovMoviesOffered();
bool ovIsOpenableImageFile(const char* path);

// The Open dialog "Select An Image" for the picture chooser and the image shader's editor. The result starts as
// the current path (empty for none); the label shows the current file's name after it. On a choice the result
// becomes the chosen path, and a given picture is made again from the chosen file at its own size (kept as it
// was when the file cannot be read). A cancelled dialog leaves the result as it was.
void chooseImageFile(std::string& result, const char* label, const char* currentPath, ovPicture** picture);
