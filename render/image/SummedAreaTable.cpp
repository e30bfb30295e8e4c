// The integral image of a picture, for box-filtered lookups.
#include "render/image/SummedAreaTable.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <utility>

#include "foundation/OutOfMemory.h"
#include "platform/sys/PagePrefault.h"
#include "render/image/ImageBuffer.h"
#include "render/image/PictureMemoryPool.h"
#include "render/image/SummedAreaRows.h"
#include "render/image/PixelStore.h"

namespace {

// A coordinate moved into 0..extent as repeatedly adding or subtracting the extent would (from above, exactly the
// extent stays; from below, it ends in 0..extent), in constant time; a coordinate that is no number becomes 0.
double wrapInto(double value, double extent) {
    // Infinity is caught here as well as NaN, because fmod of an infinite value gives NaN, which
    // would pass through every later comparison.
    if (!std::isfinite(value) || extent <= 0.0) return 0.0;
    if (value > extent) {
        const double r = std::fmod(value, extent);
        // In an extent of 4, 9 becomes 1 while 8 becomes 4, not 0, so a footprint that ends on a
        // picture edge keeps its right or lower side there.
        return r == 0.0 ? extent : r;
    }
    if (value < 0.0) {
        const double r = std::fmod(value, extent);
        // In an extent of 4, -1 leaves a remainder of -1 and becomes 3; -4 leaves none and becomes
        // 0.
        return r < 0.0 ? r + extent : 0.0;
    }
    return value;
}

float clampUnit(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

RGBAColor blend(const RGBAColor& a, const RGBAColor& b, double t) {
    return RGBAColor{static_cast<float>(a.r + (b.r - a.r) * t), static_cast<float>(a.g + (b.g - a.g) * t),
                     static_cast<float>(a.b + (b.b - a.b) * t), static_cast<float>(a.a + (b.a - a.a) * t)};
}

// The weights are not normalised here, so callers pass shares that already add up to 1.
RGBAColor weightedSum(const RGBAColor* colors, const double* weights, int count) {
    double r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < count; ++i) {
        r += colors[i].r * weights[i];
        g += colors[i].g * weights[i];
        b += colors[i].b * weights[i];
        a += colors[i].a * weights[i];
    }
    return RGBAColor{static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

// A whole row of the picture straight from its pixel store, not pixel by pixel through the image: the block's
// own row where the store holds floats in memory, else the row converted into the scratch colours; a row the
// store cannot give whole (a failed swap read) is read pixel by pixel, as each pixel would be.
void readPictureRow(const ImageBuffer& image, int y, RGBAColor* colors) {
    PixelStore* store = image.store();
    if (store != nullptr) {
        const int format = image.format();
        // Only a return of 0 counts as a row delivered. After anything else the loop below
        // overwrites the whole row, so a half-filled one does no harm.
        if (format == ImageBuffer::kFloat && store->readRowFloat(y, colors) == 0) return;
        if (format == ImageBuffer::kByte && store->readRow8(y, colors) == 0) return;
    }
    for (int x = 0; x < image.width(); ++x) image.getPixel(x, y, colors[x]);
}

// Gives the row without a copy where the store's floats lie in memory; the scratch colours then
// stay unwritten, so callers must read through the returned pointer. Otherwise the pointer is the
// scratch row itself, good only until the next row is read into it.
const RGBAColor* pictureRow(const ImageBuffer& image, int y, RGBAColor* colors) {
    PixelStore* store = image.store();
    if (store != nullptr && image.format() == ImageBuffer::kFloat && store->data() != nullptr)
        return static_cast<const RGBAColor*>(store->data()) +
               static_cast<size_t>(y) * static_cast<size_t>(image.width());
    readPictureRow(image, y, colors);
    return colors;
}

} // namespace

SummedAreaTable::SummedAreaTable(ImageBuffer* image, const char* name, bool defer, PictureMemoryPool* pool)
    : pool_(pool) {
    // An image without texels is turned away before any take-over, so even with defer it stays the
    // caller's.
    if (image == nullptr || image->width() <= 0 || image->height() <= 0) return;
    width_ = image->width();
    height_ = image->height();
    hasAlpha_ = image->hasAlpha();
    hasTransparency_ = hasAlpha_ && image->hasTransparency();
    // The precision of 259 leaves one byte of the 260 in name_ for the terminator; the two numbers
    // must change together.
    std::snprintf(name_, sizeof name_, "%.259s", name != nullptr ? name : image->name());
    if (defer)
        heldImage_.reset(image);
    else
        build(image);
}

SummedAreaTable::SummedAreaTable(const char* path, bool defer) {
    // The local pointer owns the picture, so it is freed on the early return and after an
    // immediate build; only a deferred table keeps it.
    auto image = std::make_unique<ImageBuffer>(path, false);
    if (image->width() <= 0 || image->height() <= 0) return;
    width_ = image->width();
    height_ = image->height();
    hasAlpha_ = image->hasAlpha();
    hasTransparency_ = hasAlpha_ && image->hasTransparency();
    std::snprintf(name_, sizeof name_, "%.259s", path != nullptr ? path : "");
    if (defer)
        heldImage_ = std::move(image);
    else
        build(image.get());
}

SummedAreaTable::SummedAreaTable(const ImageBuffer& bytes, const char* name, DecodedBytes, PictureMemoryPool* pool)
    : pool_(pool) {
    const auto* pixels = static_cast<const uint8_t*>(bytes.pixelData());
    // The format must be known to be bytes before a row is read, since the row source below steps
    // through the pixels as four bytes a texel with no padding between rows.
    if (bytes.format() != ImageBuffer::kByte || pixels == nullptr || bytes.width() <= 0 || bytes.height() <= 0) return;
    width_ = bytes.width();
    height_ = bytes.height();
    hasAlpha_ = bytes.hasAlpha();
    hasTransparency_ = hasAlpha_ && bytes.hasTransparency();
    std::snprintf(name_, sizeof name_, "%.259s", name != nullptr ? name : bytes.name());
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    // The texel rows only point at this lookup, so it has to live until fillFrom returns. The fill
    // is finished by then and nothing keeps the pointer.
    const summedarearows::DecodedByteValues lookup;
    fillFrom(
        [&](int y, RGBAColor*) {
            // The scratch row goes unused, because the texels are decoded from the bytes as the
            // sums are taken.
            return summedarearows::DecodedByteTexels{pixels + static_cast<size_t>(y) * rowBytes, &lookup};
        },
        !bytes.hasTransparency());
}

SummedAreaTable::~SummedAreaTable() {
    if (pool_ != nullptr) pool_->keepTableBlock(std::move(block_));
}

void SummedAreaTable::takeStorage(int channels) {
    const size_t entries = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    const size_t perEntry = static_cast<size_t>(channels) * sizeof(double);
    // Dividing first keeps the product from wrapping round. With four channels an entry takes 32
    // bytes, so more than SIZE_MAX / 32 entries are refused.
    if (entries > SIZE_MAX / perEntry) throwOutOfMemory();
    const size_t bytes = entries * perEntry;
    // Every entry is written by the fill, so a block from an earlier build is filled again in place. A fresh one
    // is mapped in a huge page at a time as the fill reaches it, not all at once: each page is then written
    // while its zeroing by the kernel is still in the cache.
    if (sums_ == nullptr || blockBytes_ < bytes) {
        // The pointer and size are cleared before the block goes, so a failure further down leaves
        // a table that reads as empty, not one that points into freed memory.
        sums_ = nullptr;
        blockBytes_ = 0;
        // A block too small for these entries goes at once rather than to the pool, so that it never stands
        // beside the bigger one; so do kept blocks when none fits.
        block_.free();
        if (pool_ != nullptr) {
            if (pool_->takeTableBlock(bytes, block_)) {
                sums_ = static_cast<double*>(block_.bytes());
                // The block's full size is kept, not the bytes asked for, so a later build that
                // needs more can still fit in it.
                blockBytes_ = block_.size();
                channels_ = channels;
                return;
            }
            pool_->releaseTableBlocks();
        }
        auto* block = static_cast<double*>(block_.allocateZeroed(entries * channels, sizeof(double)));
        if (block == nullptr) throwOutOfMemory();
        // The advice has to come before the fill's first writes, since those are what bring the
        // pages in.
        adviseHugePages(block, bytes);
        sums_ = block;
        blockBytes_ = bytes;
    }
    // Also reached when the old block is reused, where the entry width may still change. A 100 x
    // 100 picture takes 240,000 bytes with three channels and 320,000 with four, so going from
    // four to three stays in place.
    channels_ = channels;
}

// Storage is taken first, as it sets sums_ and the entry width that the lookups use later. The
// four-channel form does not look at opacity and so returns true.
template <class RowSource>
bool SummedAreaTable::fill(const RowSource& rowOf, int channels) {
    takeStorage(channels);
    if (channels == kChannels)
        return summedarearows::fillTable<summedarearows::PremultipliedSums>(rowOf, width_, height_, sums_);
    return summedarearows::fillTable<summedarearows::OpaqueSums>(rowOf, width_, height_, sums_);
}

// The guess may be wrong, since the rows themselves decide. On a false return the fill starts
// again from row 0 with four channels, overwriting what was written, so a row source must be able
// to give its rows twice.
template <class RowSource>
void SummedAreaTable::fillFrom(const RowSource& rowOf, bool opaqueGuess) {
    if (opaqueGuess && fill(rowOf, kOpaqueChannels)) return;
    fill(rowOf, kChannels);
}

// The size check protects the fill, which sizes the block by width_ and height_ but reads its rows
// from the image.
void SummedAreaTable::build(const ImageBuffer* image) {
    if (image == nullptr || width_ <= 0 || height_ <= 0 || image->width() != width_ || image->height() != height_)
        return;
    fillFrom([image](int y, RGBAColor* scratch) { return summedarearows::FloatTexels{pictureRow(*image, y, scratch)}; },
             !image->hasTransparency());
    // The held picture has served its purpose once the sums exist. A caller's own image has a
    // different address and is left alone. After this line a held image is gone, so nothing may
    // use the parameter any more.
    if (heldImage_.get() == image) heldImage_.reset();
}

// A table not yet built is refused as well, even with a picture of the right size. A change from
// opaque to transparent can need a larger block, so a pointer taken earlier from storage() should
// be fetched again.
bool SummedAreaTable::rebuild(const ImageBuffer& image) {
    if (sums_ == nullptr || image.width() != width_ || image.height() != height_) return false;
    hasAlpha_ = image.hasAlpha();
    hasTransparency_ = hasAlpha_ && image.hasTransparency();
    heldImage_.reset();
    build(&image);
    return true;
}

// Costs two tests at most once the table is built. The build takes no lock, hence the rule that it
// must be over before workers share the table.
void SummedAreaTable::buildIfNeeded() {
    if (sums_ == nullptr && heldImage_) build(heldImage_.get());
}

bool SummedAreaTable::entryAt(int x, int y, Sums& sums) {
    buildIfNeeded();
    sums = entry(x, y);
    return sums_ != nullptr && x >= 0 && y >= 0 && x < width_ && y < height_;
}

// Counts the entries in use, which can be less than blockBytes_ when the block came from a larger
// build or from the pool.
size_t SummedAreaTable::storageBytes() const {
    if (sums_ == nullptr) return 0;
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(channels_) * sizeof(double);
}

int SummedAreaTable::getSize(int& width, int& height) const {
    if (heldImage_) return heldImage_->getSize(width, height);
    width = width_;
    height = height_;
    return sums_ != nullptr ? 0 : -1;
}

int SummedAreaTable::channelValue(const RGBAColor& color, int code, float& value) const {
    // The weights add up to 1, so a grey of 0.5 has a luminance of 0.5.
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    switch (code) {
    case 0: value = color.r; return 0;
    case 1: value = color.g; return 0;
    case 2: value = color.b; return 0;
    case 3: value = hasAlpha_ ? color.a : 1.0f; return 0;
    case 4: value = hasAlpha_ && hasTransparency_ ? color.a : luminance; return 0;
    case 5: value = hasAlpha_ && hasTransparency_ ? 1.0f - color.a : luminance; return 0;
    default: return -1;
    }
}

// The zeros outside the table let boxSum ask for column or row -1 without a special case at the
// left and upper edges.
SummedAreaTable::Sums SummedAreaTable::entry(int x, int y) const {
    if (sums_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return Sums{};
    const double* e =
        sums_ + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * channels_;
    // Over an opaque picture the alpha sum counts the texels, exactly as adding ones does.
    const double a = channels_ == kChannels ? e[3] : (x + 1.0) * (y + 1.0);
    return Sums{e[0], e[1], e[2], a};
}

// Takes the strips above and to the left off the large sum, then adds back the corner removed
// twice. For the box 1..2 by 1..2 that is entry(2,2) - entry(2,0) - entry(0,2) + entry(0,0).
SummedAreaTable::Sums SummedAreaTable::boxSum(int x0, int y0, int x1, int y1) const {
    const Sums a = entry(x1, y1), b = entry(x1, y0 - 1), c = entry(x0 - 1, y1), d = entry(x0 - 1, y0 - 1);
    return Sums{a.r - b.r - c.r + d.r, a.g - b.g - c.g + d.g, a.b - b.b - c.b + d.b, a.a - b.a - c.a + d.a};
}

RGBAColor SummedAreaTable::boxAverage(int x0, int y0, int x1, int y1) {
    buildIfNeeded();
    const Sums sum = boxSum(x0, y0, x1, y1);
    // Both ends are inclusive, hence the + 1: columns 2..4 and rows 1..2 make 3 x 2 = 6 texels.
    // The second corner must not lie before the first, or the count could be zero.
    const double scale = 1.0 / (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1));
    return RGBAColor{static_cast<float>(sum.r * scale), static_cast<float>(sum.g * scale),
                     static_cast<float>(sum.b * scale), static_cast<float>(sum.a * scale)};
}

SummedAreaTable::Sums SummedAreaTable::fractionalBoxAverageSums(double x0, double y0, double x1, double y1) {
    buildIfNeeded();
    // For a box without area this only avoids a division by zero; its bands weigh 0, so the result
    // is 0 in every channel.
    const double f = (x1 == x0 || y1 == y0) ? 1.0 : 1.0 / ((x1 - x0) * (y1 - y0));
    // Up to three bands per axis along the texel grid: the partial first, the whole middle, the partial last.
    struct Band {
        int first, last;
        double weight;
    };
    // From 1.25 to 4.5 the bands are texel 1 with weight 0.75, texels 2..3 with weight 1 and texel
    // 4 with weight 0.5, together 3.25, the length of the range. When hi is the picture's width,
    // the last band lies outside the table but weighs 0.
    auto bands = [](double lo, double hi, Band out[3]) {
        const int i0 = static_cast<int>(std::floor(lo)), i1 = static_cast<int>(std::floor(hi));
        int count = 0;
        out[count++] = Band{i0, i0, i0 == i1 ? hi - lo : i0 + 1 - lo};
        if (i1 - i0 >= 2) out[count++] = Band{i0 + 1, i1 - 1, 1.0};
        if (i1 != i0) out[count++] = Band{i1, i1, hi - i1};
        return count;
    };
    Band columns[3], rows[3];
    const int columnCount = bands(x0, x1, columns), rowCount = bands(y0, y1, rows);
    Sums total;
    // At most nine boxes of four lookups each, however large the footprint is.
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < columnCount; ++j) {
            const double weight = columns[j].weight * rows[i].weight * f;
            const Sums s = boxSum(columns[j].first, rows[i].first, columns[j].last, rows[i].last);
            total.r += s.r * weight;
            total.g += s.g * weight;
            total.b += s.b * weight;
            total.a += s.a * weight;
        }
    // Differences of large sums can land slightly outside the range through rounding. Float
    // pictures with channels above 1 are cut here too.
    total.r = std::clamp(total.r, 0.0, 1.0);
    total.g = std::clamp(total.g, 0.0, 1.0);
    total.b = std::clamp(total.b, 0.0, 1.0);
    total.a = std::clamp(total.a, 0.0, 1.0);
    return total;
}

RGBAColor SummedAreaTable::fractionalBoxAverage(double x0, double y0, double x1, double y1) {
    const Sums s = fractionalBoxAverageSums(x0, y0, x1, y1);
    return RGBAColor{static_cast<float>(s.r), static_cast<float>(s.g), static_cast<float>(s.b),
                     static_cast<float>(s.a)};
}

// Read back from the table because the picture may be gone by now; the colour therefore comes
// premultiplied.
RGBAColor SummedAreaTable::texel(int x, int y) {
    return boxAverage(x, y, x, y);
}

RGBAColor SummedAreaTable::bilinearSample(double x0, double y0, double w, double h) {
    // Rounds to the nearest texel border. The clamp is needed because a wrapped coordinate may
    // equal the width, one past the last column.
    const int ix = std::clamp(static_cast<int>(x0 + 0.5), 0, width_ - 1);
    const int iy = std::clamp(static_cast<int>(y0 + 0.5), 0, height_ - 1);
    // The two texels on each axis around the box centre, and how far the centre lies from the first.
    auto pair = [](double centre, int index, int extent, int& first, int& second, double& t) {
        // The centre is measured from the left border of texel index, whose own centre is at 0.5.
        // With x0 = 3.2 and w = 0.4 the index is 3 and the centre 0.4, so texels 2 and 3 are taken
        // with t = 0.9. At the picture's edges the border texel is paired with itself, not with
        // the opposite side.
        if (centre >= 0.5) {
            first = index;
            second = std::min(index + 1, extent - 1);
            t = centre - 0.5;
        } else {
            first = std::max(index - 1, 0);
            second = index;
            t = centre + 0.5;
        }
        t = std::clamp(t, 0.0, 1.0);
    };
    int column0, column1, row0, row1;
    double tx, ty;
    pair(x0 - ix + w / 2, ix, width_, column0, column1, tx);
    pair(y0 - iy + h / 2, iy, height_, row0, row1, ty);
    const RGBAColor left = blend(texel(column0, row0), texel(column0, row1), ty);
    const RGBAColor right = blend(texel(column1, row0), texel(column1, row1), ty);
    const RGBAColor c = blend(left, right, tx);
    return RGBAColor{clampUnit(c.r), clampUnit(c.g), clampUnit(c.b), clampUnit(c.a)};
}

RGBAColor SummedAreaTable::unwrappedAverage(double x0, double y0, double x1, double y1) {
    // A footprint of no width gets a sliver of one, so that it still has an area to average over.
    if (x1 == x0) x1 += 0.001;
    if (y1 == y0) y1 += 0.001;
    const double w = x1 - x0, h = y1 - y0;
    // True once the longer side exceeds two texels, where the box average stands alone.
    const bool big = std::max(w, h) - 1.0 > 1.0;
    const bool mixed = (w >= 1.0 && h < 1.0) || (h >= 1.0 && w < 1.0);
    RGBAColor result;
    if (w < 1.0 && h < 1.0) {
        result = bilinearSample(x0, y0, w, h);
    } else {
        // For 1.5 x 0.5 texels the blend factor is 0.5, half bilinear and half box. It is 0 at a
        // length of 1 and 1 at a length of 2, so the result does not jump at either end.
        result = fractionalBoxAverage(x0, y0, x1, y1);
        // From one to two texels the filter passes smoothly from the bilinear sample to the box.
        if (mixed && !big) result = blend(bilinearSample(x0, y0, w, h), result, std::max(w, h) - 1.0);
    }
    if (result.a < 0.0001f) result.r = result.g = result.b = 0.0f;
    return result;
}

// After wrapping, a first coordinate beyond the second means the footprint crosses an edge. It is
// cut there, each part is averaged by a call of its own, and the parts are weighed by their area.
// The parts end exactly on the extent, which wrapInto leaves as it is, so they do not split again.
RGBAColor SummedAreaTable::averageOver(double x0, double y0, double x1, double y1) {
    buildIfNeeded();
    if (sums_ == nullptr) return RGBAColor{};
    const double w = width_, h = height_;
    x0 = wrapInto(x0, w);
    x1 = wrapInto(x1, w);
    y0 = wrapInto(y0, h);
    y1 = wrapInto(y1, h);
    if (x0 > x1 && y0 > y1) {
        const RGBAColor parts[4] = {averageOver(x0, y0, w, h), averageOver(0, y0, x1, h), averageOver(x0, 0, w, y1),
                                    averageOver(0, 0, x1, y1)};
        // In a 4 x 4 picture, x from 3 to 1 and y from 3 to 2 give areas of 1, 1, 2 and 2, so the
        // weights are 1/6, 1/6, 1/3 and 1/3.
        double areas[4] = {(w - x0) * (h - y0), x1 * (h - y0), (w - x0) * y1, x1 * y1};
        const double total = areas[0] + areas[1] + areas[2] + areas[3];
        // The total is 0 when a footprint runs from the far edge to 0, and dividing by it would
        // give NaN. The negated test catches a NaN total too.
        if (!(total > 0.0)) return parts[3];
        for (double& area : areas) area /= total;
        return weightedSum(parts, areas, 4);
    }
    if (x0 > x1) {
        const RGBAColor parts[2] = {averageOver(x0, y0, w, y1), averageOver(0, y0, x1, y1)};
        const double total = (w - x0) + x1;
        if (!(total > 0.0)) return parts[1];
        // In a width of 4, x from 3.5 to 1 leaves strips of 0.5 and 1, weighted 1/3 and 2/3; the
        // height is the same for both and cancels out.
        const double weights[2] = {(w - x0) / total, x1 / total};
        return weightedSum(parts, weights, 2);
    }
    if (y0 > y1) {
        const RGBAColor parts[2] = {averageOver(x0, y0, x1, h), averageOver(x0, 0, x1, y1)};
        const double total = (h - y0) + y1;
        if (!(total > 0.0)) return parts[1];
        const double weights[2] = {(h - y0) / total, y1 / total};
        return weightedSum(parts, weights, 2);
    }
    return unwrappedAverage(x0, y0, x1, y1);
}

std::unique_ptr<ImageBuffer> SummedAreaTable::resizeImage(const ImageBuffer& source, int newWidth, int newHeight) {
    auto result = std::make_unique<ImageBuffer>(newWidth, newHeight, source.format());
    const int sw = source.width(), sh = source.height();
    if (sw <= 0 || sh <= 0) return result;
    const bool sameSize = sw == newWidth && sh == newHeight;
    // The cast is sound because without defer the table only reads the image and does not take it
    // over.
    SummedAreaTable table(const_cast<ImageBuffer*>(&source), nullptr, false);
    // Source texels per new pixel: from 8 wide to 2 the step is 4, and pixel 1 covers 4..8. When
    // enlarging, the step is below 1 and averageOver samples bilinearly.
    const double sx = static_cast<double>(sw) / newWidth, sy = static_cast<double>(sh) / newHeight;
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x) {
            RGBAColor c;
            // Equal sizes copy the pixels directly, as a pass through the table would premultiply
            // the colours by alpha and clamp them.
            if (sameSize)
                source.getPixel(x, y, c);
            else
                c = table.averageOver(x * sx, y * sy, (x + 1) * sx, (y + 1) * sy);
            result->setPixel(x, y, c);
        }
    return result;
}
