// The toolkit picture of a picture file.
#include "toolkit/ovPictureFile.h"

#include <algorithm>
#include <vector>

#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFileDecoder.h"

// Has the file decoded into packed bytes, then copies them a row at a time into a new 24-bit
// picture, asking for each row's address so that no spacing between rows is assumed.
std::unique_ptr<ovPicture> ovPictureFromFile(const char* path, int width, int height) {
    std::vector<uint8_t> bgr;
    if (!ovDecodePictureFileAt(path, width, height, bgr)) throw -1;
    auto picture = std::make_unique<ovPicture>(width, height, 24);
    if (picture->pixelAddress(0, 0) == nullptr) throw -1;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) std::copy_n(bgr.data() + y * rowBytes, rowBytes, picture->pixelAddress(0, y));
    return picture;
}
