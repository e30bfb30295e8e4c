#pragma once

#include <string>

class ovPicture;

// The small preview picture that Illustrator keeps in the text of its files, read for the open
// dialog's preview. Null when the file holds none or it cannot be read; never reads past the data.
ovPicture* ovReadAiThumbnail(const char* path);
ovPicture* ovAiThumbnailFromText(const std::string& text);
