// ovPicture: the toolkit's device-independent picture: a bitmap resource of the program.
#include "toolkit/ovPicture.h"

#include <algorithm>
#include <cstring>

#include "platform/win/WinGdi.h"
#include "platform/win/WinResources.h"
#include "toolkit/ovDevice.h"
#include "toolkit/ovRect.h"

namespace {

// The test is written as a negation so that NaN, for which each comparison is false, gives 0 as
// negative input does. The clamp comes before the cast because converting an out-of-range float to
// uint8_t is undefined. The fraction is cut off: 0.5 gives 127.5 and is stored as 127.
uint8_t channelByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

int absolute(int value) {
    return value < 0 ? -value : value;
}

} // namespace

ovPicture::ovPicture(int resourceId) {
    loadFromResource(resourceId, false);
}

ovPicture::ovPicture(int width, int height, int bitsPerPixel) {
    createDIBSection(width, height, bitsPerPixel);
}

// An early return leaves the members at their header defaults, so the result is an empty picture
// of size 0 x 0 and not an error.
ovPicture::ovPicture(const ovPicture* source, int width, int height) {
    if (source == nullptr || source->width() <= 0 || source->height() <= 0) return;
    if (source->resourceHeader_ != nullptr && source->resourceId_ != 0 && !source->isSection_) {
        // The same resource, loaded again: resources are shared read-only memory.
        loadFromResource(source->resourceId_, false);
        return;
    }
    if (!source->isSection_ || source->bits_ == nullptr) return;
    // One size below 1 discards both: a request for 40 x 0 copies the source at its full size.
    if (width < 1 || height < 1) {
        width = source->width();
        height = source->height();
    }
    width = std::min(width, source->width());
    height = std::min(height, source->height());
    createDIBSection(width, height, source->bitsPerPixel());
    // Cuts equal margins from the left and right: a source 101 wide copied at 40 gives 30.5, so
    // copying starts at column 30. No such offset exists for rows, which start at 0.
    const int firstColumn = static_cast<int>((source->width() - width) * 0.5);
    // The byte count comes from the new picture, not the source. Rows are copied one at a time
    // because the two widths can give different strides.
    const size_t bytes = static_cast<size_t>(rowBytes());
    for (int row = 0; row < height; ++row)
        std::memcpy(pixelAddress(0, row), source->pixelAddress(firstColumn, row), bytes);
}

ovPicture::~ovPicture() {
    freeResource();
    deleteBitmap();
}

// BITMAPCOREHEADER and BITMAPINFOHEADER both begin with their own size, so biSize can be read
// before the kind is known. The core header holds 16-bit dimensions at other offsets, hence the
// cast. A resource header takes precedence over the stored section size.
int ovPicture::width() const {
    if (const BITMAPINFOHEADER* header = resourceHeader_) {
        if (header->biSize == sizeof(BITMAPCOREHEADER))
            return reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcWidth;
        return header->biWidth;
    }
    return storedWidth_;
}

int ovPicture::height() const {
    if (const BITMAPINFOHEADER* header = resourceHeader_) {
        if (header->biSize == sizeof(BITMAPCOREHEADER))
            return reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcHeight;
        // A negative biHeight marks rows stored from the top. Callers get the plain size, and
        // pixelAddress looks at the sign itself.
        return absolute(header->biHeight);
    }
    return storedHeight_;
}

int ovPicture::bitsPerPixel() const {
    if (const BITMAPINFOHEADER* header = resourceHeader_) {
        if (header->biSize == sizeof(BITMAPCOREHEADER))
            return reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
        return header->biBitCount;
    }
    return isSection_ ? header_.biBitCount : 0;
}

// The section comes first here, while width(), height() and bitsPerPixel() ask the resource first.
// The answers describe the same pixels as long as the picture holds just one of the two, which is
// why loadFromResource detaches the resource before it makes a section.
const BITMAPINFOHEADER* ovPicture::headerPointer() const {
    if (isSection_) return &header_;
    return resourceHeader_;
}

void ovPicture::createDIBSection(int width, int height, int bitsPerPixel) {
    // The old section goes first, so a failure below leaves no section behind. The members are set
    // after the check, once both the handle and the pixel pointer exist.
    deleteBitmap();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height asks GDI for rows stored from the top, which lets pixelAddress use y
    // directly as the row number in a section.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage =
        static_cast<DWORD>(bitsPerPixel / 8) * static_cast<DWORD>(width) * static_cast<DWORD>(height);
    HDC screen = GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap == nullptr || bits == nullptr) throw -1;
    isSection_ = true;
    bitmap_ = bitmap;
    // This memory belongs to the bitmap: DeleteObject on the handle ends it, so bits_ and
    // addresses taken from pixelAddress must not outlive deleteBitmap.
    bits_ = static_cast<uint8_t*>(bits);
    header_ = info.bmiHeader;
    storedWidth_ = width;
    storedHeight_ = height;
}

// The division is integral, so depths below 8 give 0 bytes; flipVertically relies on that to leave
// early. Five pixels at 24 bits give 15.
int ovPicture::rowBytes() const {
    return width() * (bitsPerPixel() / 8);
}

// DIB rows of 16 bits per pixel and more are padded to whole 32-bit words.
int ovPicture::stride() const {
    const int bytes = rowBytes();
    // Adding 3 and clearing the two low bits rounds up to a multiple of 4: a 24-bit row of 5
    // pixels has 15 bytes and takes 16.
    return bitsPerPixel() > 15 ? (bytes + 3) & ~3 : bytes;
}

uint8_t* ovPicture::pixelAddress(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return nullptr;
    const size_t offset = static_cast<size_t>(x) * static_cast<size_t>(bitsPerPixel() / 8);
    if (isSection_ && bits_ != nullptr) return bits_ + static_cast<size_t>(y) * static_cast<size_t>(stride()) + offset;
    if (const uint8_t* bits = bitsPointer()) {
        const bool topDown = resourceHeader_->biSize != sizeof(BITMAPCOREHEADER) && resourceHeader_->biHeight < 0;
        // Resource rows normally run from the bottom, so in a picture 10 high y = 0 is stored row
        // 9. A core header cannot express the other order, and so its height is not tested for a
        // sign.
        const int row = topDown ? y : height() - 1 - y;
        // The cast removes const from read-only resource memory. An address obtained this way is
        // for reading; writing needs a section.
        return const_cast<uint8_t*>(bits) + static_cast<size_t>(row) * static_cast<size_t>(stride()) + offset;
    }
    return nullptr;
}

void ovPicture::loadFromResource(int id, bool makeCopy) {
    freeResource();
    // Id 0 means "load the id already held", which works after freeResource because that method
    // keeps resourceId_.
    if (id != 0) resourceId_ = id;
    HMODULE module = GetModuleHandleA(nullptr);
    if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceId_), RT_BITMAP)) {
        resource_ = LoadResource(module, found);
        resourceHeader_ = static_cast<const BITMAPINFOHEADER*>(LockResource(resource_));
    }
    if (!makeCopy || resourceHeader_ == nullptr || width() <= 0 || height() <= 0) return;
    const int w = width(), h = height(), depth = bitsPerPixel();
    // Other depths stay as a resource even when a copy was asked for, so callers that need a
    // section should check isSection().
    if (depth != 24 && depth != 32) return;
    std::vector<const uint8_t*> rows(static_cast<size_t>(h));
    // The row addresses are collected while resourceHeader_ is still set, since pixelAddress takes
    // size and row order from it. This also turns bottom-up rows into top-down order for the copy.
    for (int y = 0; y < h; ++y) rows[static_cast<size_t>(y)] = pixelAddress(0, y);
    const size_t bytes = static_cast<size_t>(rowBytes());
    const HGLOBAL resource = resource_;
    const BITMAPINFOHEADER* resourceHeader = resourceHeader_;
    // With the header detached, width() and pixelAddress describe the new section from here on.
    // The resource itself is released after the rows have been copied, because the collected
    // addresses point into it.
    resource_ = nullptr;
    resourceHeader_ = nullptr;
    createDIBSection(w, h, depth);
    for (int y = 0; y < h; ++y) std::memcpy(pixelAddress(0, y), rows[static_cast<size_t>(y)], bytes);
    (void)resourceHeader;
    FreeResource(resource);
    // The picture now owns its pixels and no longer stands for a resource, so a later load with id
    // 0 has no old id to fall back on.
    resourceId_ = 0;
}

void ovPicture::fill(const float rgb[3]) {
    const int step = bitsPerPixel() / 8;
    if (!isSection_ || step < 3) return;
    for (int y = 0; y < height(); ++y) {
        // The address is computed afresh for each row because padding may follow the last pixel.
        // Bytes lie in the order blue, green, red; at 32 bits the fourth byte keeps its value.
        uint8_t* pixel = pixelAddress(0, y);
        for (int x = 0; x < width(); ++x, pixel += step) {
            pixel[0] = channelByte(rgb[2]);
            pixel[1] = channelByte(rgb[1]);
            pixel[2] = channelByte(rgb[0]);
        }
    }
}

// Works on the area common to the three pictures, from the top left; pixels of this picture beyond
// it stay as they were. Addresses are taken per picture, so 24-bit and 32-bit pictures can be
// mixed.
void ovPicture::premultiplyFrom(const ovPicture& colorPicture, const ovPicture& alphaPicture) {
    const int w = std::min({width(), colorPicture.width(), alphaPicture.width()});
    const int h = std::min({height(), colorPicture.height(), alphaPicture.height()});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* out = pixelAddress(x, y);
            const uint8_t* color = colorPicture.pixelAddress(x, y);
            const uint8_t* alpha = alphaPicture.pixelAddress(x, y);
            if (out == nullptr || color == nullptr || alpha == nullptr) continue;
            // The factor is read before a byte is written, so this picture may also be one of the
            // inputs. A colour byte of 200 with alpha 128 gives 100.39 and is stored as 100.
            const float a = alpha[2] / 255.0f;
            for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(color[i] * a);
        }
}

// Alpha just decides between black and the colour; it is neither stored nor multiplied in, so
// alpha 0.5 writes the full colour.
void ovPicture::setPixel(int x, int y, RGBAColor& rgba) {
    uint8_t* pixel = pixelAddress(x, y);
    if (pixel == nullptr) return;
    if (rgba.a <= 0.0f) {
        rgba = RGBAColor{};
        pixel[0] = pixel[1] = pixel[2] = 0;
        return;
    }
    pixel[0] = channelByte(rgba.b);
    pixel[1] = channelByte(rgba.g);
    pixel[2] = channelByte(rgba.r);
}

void ovPicture::getPixel(int x, int y, RGBAColor& rgba) const {
    const uint8_t* pixel = pixelAddress(x, y);
    if (pixel == nullptr) {
        // A position without a pixel reads as opaque black, so the caller cannot tell it from a
        // real black pixel.
        rgba = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    rgba.r = pixel[2] / 255.0f;
    rgba.g = pixel[1] / 255.0f;
    rgba.b = pixel[0] / 255.0f;
    rgba.a = 1.0f;
}

// Forgets the handles without releasing them. Call freeResource and deleteBitmap first if the
// picture still holds anything.
void ovPicture::reset() {
    storedHeight_ = storedWidth_ = 0;
    resource_ = nullptr;
    resourceHeader_ = nullptr;
    resourceId_ = 0;
    isSection_ = false;
    bitmap_ = nullptr;
    bits_ = nullptr;
    header_ = BITMAPINFOHEADER{};
}

void ovPicture::freeResource() {
    if (resource_ != nullptr) FreeResource(resource_);
    resource_ = nullptr;
    resourceHeader_ = nullptr;
}

void ovPicture::deleteBitmap() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bits_ = nullptr;
    isSection_ = false;
    storedWidth_ = storedHeight_ = 0;
}

int ovPicture::colorCount() const {
    const BITMAPINFOHEADER* header = resourceHeader_;
    if (header == nullptr) return 0;
    // An explicit count wins over the depth: an 8-bit picture that declares 16 colours has a table
    // of 16 entries, not 256. The core header has no such field, so its size is tested before the
    // read.
    if (header->biSize != sizeof(BITMAPCOREHEADER) && header->biClrUsed != 0)
        return static_cast<int>(header->biClrUsed);
    switch (bitsPerPixel()) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int ovPicture::colorTableSize() const {
    if (resourceHeader_ == nullptr) return 0;
    // Table entries take 3 bytes after a core header and 4 after the longer ones, so 256 colours
    // need 768 or 1024 bytes. bitsPointer adds this to the header size to find the first pixel: 40
    // + 1024 = 1064.
    return colorCount() * (resourceHeader_->biSize == sizeof(BITMAPCOREHEADER) ? 3 : 4);
}

const uint8_t* ovPicture::bitsPointer() const {
    if (resourceHeader_ == nullptr) return nullptr;
    return reinterpret_cast<const uint8_t*>(resourceHeader_) + resourceHeader_->biSize + colorTableSize();
}

void ovPicture::flipVertically() {
    const size_t bytes = static_cast<size_t>(rowBytes());
    if (!isSection_ || bytes == 0) return;
    std::vector<uint8_t> row(bytes);
    // Swaps rows from the outside inwards and stops when the indexes meet: with 5 rows it swaps 0
    // with 4 and 1 with 3, and row 2 stays.
    for (int i = 0, partner = height() - 1; i < partner; ++i, --partner) {
        std::memcpy(row.data(), pixelAddress(0, i), bytes);
        std::memcpy(pixelAddress(0, i), pixelAddress(0, partner), bytes);
        std::memcpy(pixelAddress(0, partner), row.data(), bytes);
    }
}

void ovPicture::copyField(const ovPicture& other, bool even) {
    if (!isSection_ || other.width() != width() || other.height() != height() || other.bitsPerPixel() != bitsPerPixel())
        return;
    const size_t bytes = static_cast<size_t>(rowBytes());
    // Parity is counted from the bottom row: at height 480, row 479 is even and row 0 is odd. The
    // other picture may be a resource, since pixelAddress hides its row order.
    for (int y = 0; y < height(); ++y)
        if (((height() - 1 - y) % 2 == 0) == even) std::memcpy(pixelAddress(0, y), other.pixelAddress(0, y), bytes);
}

bool ovPicture::drawPart(ovDevice& device, const ovRect& sourceRect, const ovRect& destRect) {
    const BITMAPINFOHEADER* header = headerPointer();
    if (header == nullptr) return true;
    // A section's header_ has no colour table behind it. The cast holds for uncompressed 24-bit
    // and 32-bit pixels, for which GDI reads no table.
    const auto* info = reinterpret_cast<const BITMAPINFO*>(header);
    const DWORD w = static_cast<DWORD>(sourceRect.right() - sourceRect.left());
    const DWORD h = static_cast<DWORD>(sourceRect.bottom() - sourceRect.top());
    if (isSection_) {
        SetDIBitsToDevice(device.dc(), destRect.left(), destRect.top(), w, h, sourceRect.left(),
                          sourceRect.bottom() - 1, static_cast<UINT>(sourceRect.top()), h, bits_, info, DIB_RGB_COLORS);
    } else {
        SetDIBitsToDevice(device.dc(), destRect.left(), destRect.top(), w, h, sourceRect.left(), sourceRect.top(), 0, h,
                          bitsPointer(), info, DIB_RGB_COLORS);
    }
    return true;
}

bool ovPicture::draw(ovDevice& device, int x, int y, int span, int, int) {
    const int w = width(), h = height();
    // Besides skipping empty pictures, this keeps the loop below finite, as it advances by w.
    if (w <= 0 || h <= 0) return true;
    if (isSection_) {
        SetDIBitsToDevice(device.dc(), x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                          static_cast<UINT>(h), bits_, reinterpret_cast<const BITMAPINFO*>(&header_), DIB_RGB_COLORS);
        return true;
    }
    if (span <= 0) span = w;
    for (int left = x; left < x + span; left += w) {
        // With w = 10, x = 0 and span = 25 the copies start at 0, 10 and 15, the last overlapping
        // the second. A span smaller than the picture moves the single copy left of x: span 5
        // starts it at -5.
        const int copyLeft = left + w > x + span ? x + span - w : left;
        SetDIBitsToDevice(device.dc(), copyLeft, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                          static_cast<UINT>(h), bitsPointer(), reinterpret_cast<const BITMAPINFO*>(resourceHeader_),
                          DIB_RGB_COLORS);
    }
    return true;
}
