#pragma once

#include <cstddef>
#include <memory>

#include "foundation/GlobalBlock.h"
#include "foundation/RGBAColor.h"

class ImageBuffer;
class PictureMemoryPool;

// The integral image of a picture: every entry holds the sums of a x r, a x g, a x b and a over the texels
// above and left of it (inclusive), in doubles so sums over big pictures keep their precision. The average over
// any axis-aligned box then costs four lookups whatever its size; averages are premultiplied colours. An opaque
// picture's alpha sum is the entry's texel count, so its entries keep only the three colour sums.
//
// Image shaders and image maps ask `averageOver` for the filtered colour of a footprint in texel units, with
// coordinates wrapping around the picture (tiling). A built table is only read, so render workers may share it;
// building (also a deferred build) must happen before they start.
class SummedAreaTable {
public:
    // Four sums (or an average) in double precision: premultiplied r, g, b and alpha.
    struct Sums {
        double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
    };

    // Without an image the table stays empty (0 x 0). The size, the alpha flags and the name (the given one,
    // else the picture's) are taken from the image; with `defer` the table takes the image over and builds on
    // first use, otherwise it builds at once and the image stays the caller's. With a pool the table takes its
    // block from the pool when one fits and gives it back when it goes; the pool must outlive the table.
    SummedAreaTable(ImageBuffer* image, const char* name, bool defer, PictureMemoryPool* pool = nullptr);
    // The picture loaded from the file, named after the path.
    SummedAreaTable(const char* path, bool defer);
    // Built at once from a byte image of a file's decoded channels (ImageBuffer::fromFileBytes), read by the
    // decoders' rule: the table of the float image that widenLoadedBytes makes of it, without that image.
    struct DecodedBytes {};
    SummedAreaTable(const ImageBuffer& bytes, const char* name, DecodedBytes, PictureMemoryPool* pool = nullptr);
    ~SummedAreaTable();
    SummedAreaTable(const SummedAreaTable&) = delete;
    SummedAreaTable& operator=(const SummedAreaTable&) = delete;

    void build(const ImageBuffer* image);
    // Builds anew from a picture of the table's size (the next frame of a movie), into the table's own block:
    // true; false, the table unchanged, for a picture of another size.
    bool rebuild(const ImageBuffer& image);
    // The entry's four sums, building first when needed: false, the sums 0, outside the table.
    bool entryAt(int x, int y, Sums& sums);
    // The block the entries live in and its size in bytes (null and 0 before the build).
    const void* storage() const { return sums_; }
    size_t storageBytes() const;
    int width() const { return width_; }
    int height() const { return height_; }
    const char* name() const { return name_; }
    // The held picture's size when one waits for its build, else the table's: 0, or -1 with neither.
    int getSize(int& width, int& height) const;
    // 0 red, 1 green, 2 blue; 3 alpha (1 without alpha); 4 alpha and 5 one minus alpha for pictures with alpha
    // and transparency, else luminance (0.299, 0.587, 0.114). 0, or -1 for codes above 5.
    int channelValue(const RGBAColor& color, int code, float& value) const;

    // The average of the texels of the inclusive integer box.
    RGBAColor boxAverage(int x0, int y0, int x1, int y1);
    // The area-weighted average over a box with fractional edges (no wrapping), each channel within 0..1.
    RGBAColor fractionalBoxAverage(double x0, double y0, double x1, double y1);
    Sums fractionalBoxAverageSums(double x0, double y0, double x1, double y1);
    // The filtered lookup of the shaders: a bilinear sample for footprints below a texel, a box average for
    // larger ones and a blend in between, wrapping around the picture's edges.
    RGBAColor averageOver(double x0, double y0, double x1, double y1);

    // A new picture of the new size in the source's format, each pixel the filtered average of its footprint.
    static std::unique_ptr<ImageBuffer> resizeImage(const ImageBuffer& source, int newWidth, int newHeight);

private:
    // The sums of an entry: three colour sums for opaque pictures, with alpha as well otherwise.
    static constexpr int kOpaqueChannels = 3;
    static constexpr int kChannels = 4;

    void buildIfNeeded();
    // Fills every entry from the rows the source gives (row y into a scratch row of width colours), in one pass
    // that takes two rows at a time; the opaque form stops with false at the first pair of rows with an alpha
    // other than 1.
    template <class RowSource>
    bool fill(const RowSource& rowOf, int channels);
    template <class RowSource>
    void fillFrom(const RowSource& rowOf, bool opaqueGuess);
    // The block for entries of that many channels: the table's own when it holds them, else one of the pool's
    // that fits, else a fresh one.
    void takeStorage(int channels);
    // Entry sums, 0 outside the table.
    Sums entry(int x, int y) const;
    // The sums of the inclusive integer box.
    Sums boxSum(int x0, int y0, int x1, int y1) const;
    RGBAColor texel(int x, int y);
    RGBAColor bilinearSample(double x0, double y0, double w, double h);
    RGBAColor unwrappedAverage(double x0, double y0, double x1, double y1);

    static constexpr int kNameSize = 260;

    int width_ = 0;
    int height_ = 0;
    char name_[kNameSize] = {};
    bool hasAlpha_ = false;
    bool hasTransparency_ = false;
    GlobalBlock block_;
    size_t blockBytes_ = 0;
    double* sums_ = nullptr;
    int channels_ = kChannels;
    std::unique_ptr<ImageBuffer> heldImage_;
    PictureMemoryPool* pool_ = nullptr;
};
