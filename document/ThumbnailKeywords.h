#pragma once

#include <memory>

class CommandIO;
class ovPicture;

// The thumbnail lines of swatch and preset files: "ThumbnailSize" makes the blank picture the JPEG that follows
// is decoded into, "JPEGThumbnail" / "JPEGBinaryThumbnail" fill it.

// Thumbnails a file declares beyond this are damage: no swatch or preset picture is that large.
constexpr int kLargestThumbnailSide = 1024;

// Reads the two sizes: the picture is replaced by a blank one of that size, or dropped when a side is not
// 1..kLargestThumbnailSide. 0, or -1 when the sizes cannot be read.
int readThumbnailSizeLine(CommandIO* io, std::unique_ptr<ovPicture>& thumbnail);
// Reads the JPEG data into the picture; a JPEG that is damaged or of another size drops it. Without a picture the
// data is passed over by its count, never read as keywords. 0, or -1 when the data cannot be passed over.
int readThumbnailDataLines(CommandIO* io, std::unique_ptr<ovPicture>& thumbnail, bool binary);
