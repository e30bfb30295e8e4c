#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/FilePath.h"
#include "foundation/RGBAColor.h"
#include "render/image/OutputByte.h"
#include "render/image/PictureLimits.h"
#include "platform/win/WinTypes.h"

class PixelStore;
class ovPicture;
struct PictureBlock;

// The system's one picture: an RGBA raster whose pixels live in a PixelStore, as four floats (format 0) or four
// bytes (format 1) per pixel, or nowhere (format 2). Render results, decoded image maps and textures, thumbnails
// and the pictures the output panels save or show are all ImageBuffers.
//
// Rows are numbered 0 to height - 1; every producer and conversion says which picture row becomes row 0.
// `hasTransparency` is sticky: set by any write of an alpha below 1, cleared only by reset, loading,
// detectTransparency on an image without alpha, or its setter.
//
// Not locked: several threads may write different pixels of an in-memory image at once, but a tiled image
// serves one thread and whole-image operations assume nothing else touches the image meanwhile.
class ImageBuffer {
public:
    static constexpr int kFloat = 0;
    static constexpr int kByte = 1;
    static constexpr int kNone = 2;
    static constexpr int kNameSize = 262;
    // Where a load puts the picture's top row: row 0, as the picture shows, or the last row, as image maps keep
    // their pictures (a map's v grows up the face).
    enum class LoadedRows { kTopFirst, kBottomFirst };

    // An empty image (format 2).
    ImageBuffer();
    // reset, then allocate.
    ImageBuffer(int width, int height, int format, const void* initialPixels = nullptr, size_t memoryLimit = 0);
    // Loads the file (loadFile); on success the name becomes the path text and, with the flag, the colours are
    // premultiplied. A failed load leaves the image empty.
    ImageBuffer(const char* path, bool premultiply, LoadedRows rows = LoadedRows::kTopFirst);
    // A copy in the given format (kNone: the source's), pixel by pixel, with path, name and auxiliary plane. A
    // copy of a tiled image is tiled under the same memory limit. `hasAlpha` of the copy starts cleared.
    ImageBuffer(const ImageBuffer& source, int format = kNone);
    // The file's 8-bit channels as a byte image (loadFile's byte form), named after the path as the file
    // constructor names its image; for files that loadsAsExactBytes, widenLoadedBytes then gives exactly the
    // float image that constructor loads (without premultiplying). A given byte picture of the file's size is
    // filled again instead of a fresh one (its pixels all overwritten); any other is let go.
    static std::unique_ptr<ImageBuffer> fromFileBytes(const char* path, std::unique_ptr<ImageBuffer> reuse = nullptr,
                                                      LoadedRows rows = LoadedRows::kTopFirst);
    // A float image of the toolkit picture's size; image row y receives picture row height - 1 - y.
    explicit ImageBuffer(const ovPicture& picture);
    ~ImageBuffer();
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    // A float image from the program's bitmap resource (b, g, r and, for 32 bits, a, each x 1/255); with
    // alphaFromRed the red becomes the alpha over white. A missing resource gives an empty 0 x 0 image.
    static std::unique_ptr<ImageBuffer> fromResource(int resourceId, bool alphaFromRed);
    // A float image from a host's rows of a, r, g, b bytes, each row followed by padding x 4 bytes; zero
    // pixels without a block.
    static std::unique_ptr<ImageBuffer> fromHostRows(int width, int height, int rowPadding, const uint8_t* block);

    // No store, size 0, format 2, flags and name cleared, no auxiliary plane or bitmap section; keeps the path.
    void reset();
    // Makes the store. Formats other than 0 and 1 throw. When a memory limit is given and the pixel bytes
    // reach it, the store is tiled, keeping (limit - 1,024,000) / (bytes per pixel x 2,500) tiles in memory
    // (at least 1); a limit below 1,024,000 then throws. The initial pixels fill an in-memory store only.
    void allocate(int width, int height, int format, const void* initialPixels = nullptr, size_t memoryLimit = 0);
    // Frees the bitmap section, the store and the auxiliary plane; the image is empty afterwards.
    void release();
    // Frees only the store: the image keeps its other state but has no pixels.
    void releaseStore();

    int width() const { return store_ ? width_ : -1; }
    int height() const { return store_ ? height_ : -1; }
    // 0, or -1 (both sizes -1) without a store.
    int getSize(int& width, int& height) const;
    int format() const { return format_; }
    bool hasAlpha() const { return hasAlpha_; }
    void setHasAlpha(bool value) { hasAlpha_ = value; }
    bool hasTransparency() const { return hasTransparency_; }
    void setHasTransparency(bool value) { hasTransparency_ = value; }
    const char* name() const { return name_; }
    const FilePath& path() const { return path_; }
    // The name becomes the text (at most 261 characters) and the path the text with '/' separators; a null
    // text empties the name and keeps the path.
    void setPath(const char* text);
    // The in-memory pixel block of formats 0 and 1; null for a tiled store and for format 2.
    void* pixelData() const;
    PixelStore* store() const { return store_.get(); }
    size_t memoryLimit() const { return memoryLimit_; }
    // A message for the user when the swap file of a tiled image failed a read or write (a full disk), so
    // that a render can fail with it instead of going on with lost pixels; null otherwise.
    const char* storeFailure() const;

    double* auxPlane() const { return auxPlane_.get(); }
    // The zero-filled plane of width x height doubles, unless one exists.
    void allocateAuxPlane();

    // The pixel, clamped to the picture: the store's answer (0, or -1 when clamped); -1 without pixels.
    int getPixel(int x, int y, RGBAColor& out) const;
    int setPixel(int x, int y, const RGBAColor& color);

    void fill(const RGBAColor& color);
    // An in-memory byte image becomes a float one whose channels are the bytes read by the decoders' rule
    // (kDecodedByteScale), not the byte store's; flags, path and name stay. Throws when the floats cannot be had,
    // the image unchanged.
    void widenLoadedBytes();
    // Multiplies r, g, b by alpha in every pixel with alpha below 1.
    void premultiplyAlpha();
    // Divides r, g, b by alpha (at most 1 each) in every pixel with 0 < alpha < 1.
    void unpremultiplyAlpha();
    // Without hasAlpha clears hasTransparency; otherwise sets it when some pixel has alpha below 1.
    void detectTransparency();
    // This image over the background (read upside down with flipBackground), the result in this image; T is
    // premultiplied unless straight. -1 when the sizes differ or either image has no pixels.
    int compositeOver(const ImageBuffer& background, bool straight, bool flipBackground);
    int compositeOverColor(const RGBAColor& color, bool straight);
    // A new opaque copy of this image over the colour.
    std::unique_ptr<ImageBuffer> flattenOntoColor(const float rgb[3], bool straight) const;
    // A new image of the rectangle, moved inside the picture (w or h of 0 or less: the whole width or height);
    // rows upside down with flip.
    std::unique_ptr<ImageBuffer> crop(int x, int y, int w, int h, bool flip) const;
    int flipVertical();
    // Whitens a panel into the picture: every pixel of the rectangle (edges included) that lies in the picture
    // becomes mid grey on the rectangle's outline and 0.2 c + 0.8 per colour channel inside, opaque throughout.
    void washRect(int left, int top, int right, int bottom);
    // Copies every odd (or even) row of an in-memory float image of the same size.
    void copyAlternateRows(const ImageBuffer& source, bool odd);
    // Area-weighted resample into the destination's size and format.
    void resampleInto(ImageBuffer& destination) const;
    // Four bytes a, r, g, b per pixel, each row followed by padding x 4 bytes.
    void writeARGB(uint8_t* block, int rowPadding) const;

    // A top-down 32-bit bitmap section of the picture (b, g, r, a), rows upside down with flip; null when it
    // cannot be made. The image owns it until deleteDIB or release.
    HBITMAP makeDIBSection(bool flip);
    int deleteDIB();
    uint8_t* dibPixelAddress(int x, int y) const;
    // Copies the whole bitmap section to the device context at (x, y); true.
    bool drawDIB(HDC dc, int x, int y) const;
    // The picture with a border of black (bx, by) around it, over the background when one is given; a new
    // 24-bit picture when none is passed. The caller owns a picture made here.
    ovPicture* toPicture(const ImageBuffer* background, ovPicture* picture, bool blackFrame, int borderX,
                         int borderY) const;
    HBITMAP dibHandle() const { return dibHandle_; }
    const BITMAPINFOHEADER& dibHeader() const { return dibHeader_; }

    // Picture files through FreeImage: 0, or -1. A load makes a float image of the file's pixels with row 0 the
    // top of the picture, and forgets the old pixels also when it fails; a save writes row 0 as the top (8 bits
    // per channel, clamped; with alpha as 32 bits) and replaces an existing file only once the new one is
    // complete. A picture larger than the limits (by default the user's settings) is refused from its header,
    // and one whose pixels cannot be had answers -1 as well; the reason is in the last-error text.
    int loadFile(const char* path);
    int loadMemory(const uint8_t* bytes, size_t size);
    // With format kByte the picture loads into four bytes per pixel instead (8-bit channels as the file holds
    // them, alpha 255 without an alpha channel), for callers that want bytes; an in-memory byte store of the
    // same size that the image already holds is filled again rather than made anew.
    int loadFile(const char* path, const PictureLimits& limits, int format = kFloat,
                 LoadedRows rows = LoadedRows::kTopFirst);
    int loadMemory(const uint8_t* bytes, size_t size, const PictureLimits& limits, int format = kFloat);
    int saveFile(const char* path, bool withAlpha) const;

private:
    // reset, then the file's load in the format, named after the path on success: 0, or -1.
    int loadNamedFile(const char* path, int format, LoadedRows rows);
    // The store of the format a decoded picture is written into: the reusable one when it fits.
    PictureBlock receivePicture(int width, int height, bool hasAlpha, int format, LoadedRows rows,
                                std::unique_ptr<PixelStore>& reusable);
    // Decodes through the codec, turning a failed allocation of the pixels into a failed load.
    template <typename Decode>
    int decodeInto(int format, LoadedRows rows, std::unique_ptr<PixelStore> reusable, const Decode& decode);
    // Empties the image for a load, keeping aside the in-memory store of the same format it may fill again.
    std::unique_ptr<PixelStore> takeReusableStore(int format);
    // Reads a pixel through the store in this image's format, without clamping checks of its own.
    int readPixel(int x, int y, RGBAColor& out) const;
    int writePixel(int x, int y, const RGBAColor& color);
    void noteAlpha(float alpha) {
        if (alpha < 1.0f) hasTransparency_ = true;
    }
    // Visits every pixel, tile by tile for a tiled store so that each tile comes into memory once.
    template <class Visit>
    void forEachPixel(Visit&& visit) const;

    std::unique_ptr<PixelStore> store_;
    int width_ = 0;
    int height_ = 0;
    FilePath path_;
    int format_ = kNone;
    bool hasAlpha_ = false;
    bool hasTransparency_ = false;
    char name_[kNameSize] = {};
    std::unique_ptr<double[]> auxPlane_;
    HBITMAP dibHandle_ = nullptr;
    uint8_t* dibBits_ = nullptr;
    BITMAPINFOHEADER dibHeader_{};
    size_t memoryLimit_ = 0;
};

// The shading code's channel-by-channel sum (into colour, also answered) and product.
RGBAColor& addColor(RGBAColor& color, const RGBAColor& other);
RGBAColor modulateColor(const RGBAColor& color, const RGBAColor& other);
