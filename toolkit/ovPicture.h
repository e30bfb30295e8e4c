#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/RGBAColor.h"
#include "platform/win/WinTypes.h"

class CommandIO;
class ovDevice;
class ovRect;

// The toolkit's device-independent picture: a bitmap resource of the program, used read-only from its
// resource memory (rows bottom-up), or a DIB section of its own of 24 or 32 bits per pixel (rows top-down).
// It draws itself on a device, gives pixel access for the panels that paint previews, and writes and reads
// its thumbnail as JPEG inside keyword text files.
class ovPicture {
public:
    // The bitmap resource of that id, loaded at once (not copied); a missing resource draws nothing and
    // reports the size 0 x 0.
    explicit ovPicture(int resourceId);
    // A blank DIB section; throws the integer -1 when it cannot be made.
    ovPicture(int width, int height, int bitsPerPixel);
    // A copy of the source: at its own size when width or height is below 1, else of the given size (at most
    // the source's), taking the source's columns from the middle and its rows from the top. A source that
    // still waits for its resource shares it. Without a source with pixels, an empty picture.
    ovPicture(const ovPicture* source, int width, int height);
    virtual ~ovPicture();
    ovPicture(const ovPicture&) = delete;
    ovPicture& operator=(const ovPicture&) = delete;

    int resourceId() const { return resourceId_; }
    // From the resource's header when there is a resource, else the section's size.
    int width() const;
    int height() const;
    int bitsPerPixel() const;
    bool isSection() const { return isSection_; }
    // The section's bitmap, for drawing into it through a memory device; null without a section.
    HBITMAP sectionBitmap() const { return bitmap_; }

    // Draws copies side by side from x while their left is below x + span (span 0: one copy); a copy that
    // would reach beyond x + span moves left to end there. A section is drawn once at its size.
    virtual bool draw(ovDevice& device, int x, int y, int span, int unusedA, int unusedB);
    // The source rectangle of the picture to the destination's top-left corner, at the source's size.
    virtual bool drawPart(ovDevice& device, const ovRect& sourceRect, const ovRect& destRect);
    // The thumbnail record of keyword text files ("ThumbnailSize", the JPEG in text or binary form); 0, or
    // -1 for a picture without a section of its own (or a JPEG too large for a text line).
    virtual int writeThumbnail(CommandIO& stream, bool binary);
    // Reads the JPEG of a thumbnail record into this picture, which already has the announced size: 0, or
    // -1 when the picture has no section or the data are unusable (a corrupt JPEG, or one of another size).
    virtual int readThumbnail(CommandIO& stream, bool binary);
    // Address of pixel (x, y) counted from the top row; null outside the picture or without pixels.
    virtual uint8_t* pixelAddress(int x, int y) const;
    // Frees the current resource; a non-zero id replaces the pending one; loads it, and with makeCopy copies
    // it into a section of its own (top row first) and frees the resource.
    virtual void loadFromResource(int id, bool makeCopy);
    // Every pixel the colour (0..1 each, bytes trunc(c x 255)).
    virtual void fill(const float rgb[3]);
    // This picture = the colour picture x the alpha picture's red / 255, per byte, truncated.
    virtual void premultiplyFrom(const ovPicture& colorPicture, const ovPicture& alphaPicture);
    // Bytes trunc(c x 255); a colour with alpha 0 or less is stored black and the passed colour is cleared.
    virtual void setPixel(int x, int y, RGBAColor& rgba);
    // Red, green, blue = byte / 255, alpha 1.
    virtual void getPixel(int x, int y, RGBAColor& rgba) const;
    virtual void reset();
    virtual void freeResource();
    virtual void deleteBitmap();
    // The resource's pixel bits after its header and colour table; null without a resource.
    virtual const uint8_t* bitsPointer() const;
    virtual int colorTableSize() const;
    virtual int colorCount() const;

    void createDIBSection(int width, int height, int bitsPerPixel);
    // The section's header, or the resource's.
    const BITMAPINFOHEADER* headerPointer() const;
    void flipVertically();
    // JPEG of the pixels at the quality (baseline) appended to the block: 0, or -1.
    int writeJPEG(std::vector<uint8_t>& block, int quality) const;
    // Decodes a JPEG of exactly this picture's size into it: 0, or -1 for a corrupt stream (the picture may be
    // partly decoded) or one whose size differs from the picture's (nothing decoded).
    int readJPEG(const uint8_t* data, size_t size);
    // Width x bytes per pixel, unpadded.
    int rowBytes() const;
    // Copies from a picture of the same size every row y for which (height - 1 - y) is even (or odd).
    void copyField(const ovPicture& other, bool even);

private:
    int stride() const;

    int storedHeight_ = 0;
    int storedWidth_ = 0;
    HGLOBAL resource_ = nullptr;
    const BITMAPINFOHEADER* resourceHeader_ = nullptr;
    int resourceId_ = 0;
    bool isSection_ = false;
    HBITMAP bitmap_ = nullptr;
    uint8_t* bits_ = nullptr;
    BITMAPINFOHEADER header_{};
};
