// Loading and saving a 4096 x 4096 picture as PNG and JPEG through the image class (float or byte pixels)
// beside libpng's and libjpeg-turbo's own calls on the same files, decoding to bytes; the loads also in random
// pairs with the peer on one core.
#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "render/image/ImageBuffer.h"

#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Times whole-picture loads and saves in two ways. The single benchmarks run one side in a loop,
// while the paired ones hand both sides to runPaired as closures that return seconds. One
// synthetic picture feeds them: testPicture makes it in float pixels, testPictureRGB turns it into
// bytes for the libraries' encoders, and fixturePath writes it to disk as the file that the
// decoders read. Both pictures are function-local statics, built on first use and shared from then
// on. The libraries' decoders take their output block from the caller, so repeated loads reuse its
// memory.
constexpr int kSide = 4096;

// A picture with smooth areas and fine detail, so both coders have work of the usual kind.
const ImageBuffer& testPicture() {
    // The lambda runs on the first call, and later calls return the same picture.
    static ImageBuffer picture = [] {
        ImageBuffer image(kSide, kSide, ImageBuffer::kFloat);
        // Writing through an RGBAColor pointer needs the kFloat form asked for above, and the
        // index y * kSide + x takes the rows as lying end to end.
        auto* pixels = static_cast<RGBAColor*>(image.pixelData());
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The products are unsigned, so they wrap instead of overflowing, and the shift
                // keeps the top four bits, 0 to 15. At x = 1, y = 0 the product 2654435761 gives
                // 9.
                const unsigned noise =
                    (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 28;
                // Blue adds a checkerboard of 64-pixel tiles, worth 0 or 8, to the noise. The sum
                // is at most 15 + 8 = 23, so dividing by 24 keeps it below 1; the noise of 9 in an
                // even tile gives 0.375.
                pixels[static_cast<size_t>(y) * kSide + x] =
                    RGBAColor{x / float(kSide), y / float(kSide), (noise + ((x / 64 + y / 64) % 2) * 8) / 24.0f, 1.0f};
            }
        return image;
    }();
    return picture;
}

// The same picture as the bytes r, g, b the libraries take.
const std::vector<uint8_t>& testPictureRGB() {
    static const std::vector<uint8_t> bytes = [] {
        // The size_t cast comes first, so the whole product is worked out in that type: 4096 *
        // 4096 * 3 = 50,331,648 bytes.
        std::vector<uint8_t> out(static_cast<size_t>(kSide) * kSide * 3);
        const auto* source = static_cast<const RGBAColor*>(testPicture().pixelData());
        for (size_t i = 0; i < static_cast<size_t>(kSide) * kSide; ++i) {
            out[i * 3] = outputByte(source[i].r);
            out[i * 3 + 1] = outputByte(source[i].g);
            out[i * 3 + 2] = outputByte(source[i].b);
        }
        return out;
    }();
    return bytes;
}

// Gives the path of the picture file with this ending and writes the file if it can't be read. A
// readable file is kept as it is, so a change to testPicture does not reach a fixture already on
// disk.
std::string fixturePath(const char* ending) {
    const std::string path = benchscratch::path(std::string("picture") + ending);
    if (access(path.c_str(), R_OK) != 0) testPicture().saveFile(path.c_str(), false);
    return path;
}

// Each pass constructs and destroys an ImageBuffer, so allocating and freeing the pixels is part
// of the time, unlike in the libraries' loads and loadPairedWithPeer, which reuse their storage.
void loadWithImageBuffer(benchmark::State& state, const char* ending) {
    const std::string path = fixturePath(ending);
    for (auto _ : state) {
        ImageBuffer image(path.c_str(), false);
        benchmark::DoNotOptimize(image.pixelData());
    }
    // Items are pixels, 16,777,216 per pass. The 64-bit iteration count stands first, which keeps
    // the product out of int arithmetic.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void saveWithImageBuffer(benchmark::State& state, const char* ending) {
    // saveFile is told no format, so the ending is repeated at the end of the name: picture.png
    // gives picture.png.out.png. The output thus never overwrites the fixture.
    const std::string path = fixturePath(ending) + ".out" + ending;
    for (auto _ : state) benchmark::DoNotOptimize(testPicture().saveFile(path.c_str(), false));
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_PngLoadImageBuffer(benchmark::State& state) {
    loadWithImageBuffer(state, ".png");
}
void BM_JpegLoadImageBuffer(benchmark::State& state) {
    loadWithImageBuffer(state, ".jpg");
}
void BM_PngSaveImageBuffer(benchmark::State& state) {
    saveWithImageBuffer(state, ".png");
}
void BM_JpegSaveImageBuffer(benchmark::State& state) {
    saveWithImageBuffer(state, ".jpg");
}

// Decoding with libjpeg into a reused block of r, g, b bytes: the peer of a byte load.
void decodeWithLibjpeg(const std::string& path, std::vector<JSAMPLE>& pixels) {
    FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    // The standard error manager prints a message and exits the process on a fatal decoding error,
    // so no error return is handled below.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // output_width and output_height are read after jpeg_start_decompress, which settles them.
    // Three bytes per pixel suit a colour file; a row of 4096 pixels takes 12,288 bytes.
    const size_t rowBytes = static_cast<size_t>(cinfo.output_width) * 3;
    pixels.resize(rowBytes * cinfo.output_height);
    // libjpeg advances output_scanline itself as rows are delivered, so it serves both as the
    // loop's counter and as the index of the row to fill.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {pixels.data() + static_cast<size_t>(cinfo.output_scanline) * rowBytes};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // The stdio source does not close the file, so this is done here, after the decompressor is
    // destroyed.
    std::fclose(file);
    benchmark::DoNotOptimize(pixels.data());
}

// Decoding with libpng's own reader into a reused block of r, g, b, a bytes.
void decodeWithLibpng(const std::string& path, std::vector<png_byte>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_file(&image, path.c_str());
    // The format has to be set between the two read calls: the first fills in the file's own
    // format, and both PNG_IMAGE_SIZE and the second call go by the one set here. At four bytes
    // per pixel the block is 67,108,864 bytes.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, and the null pointers mean no background colour
    // and no colour map.
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
}

void BM_PngLoadLibpng(benchmark::State& state) {
    const std::string path = fixturePath(".png");
    std::vector<png_byte> pixels;
    for (auto _ : state) decodeWithLibpng(path, pixels);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_PngSaveLibpng(benchmark::State& state) {
    const std::string path = fixturePath(".png") + ".libpng.png";
    // Fetched before the loop, so that converting the float picture to bytes is not timed.
    const std::vector<uint8_t>& pixels = testPictureRGB();
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSide;
        image.height = kSide;
        image.format = PNG_FORMAT_RGB;
        // The zeros ask for no conversion to 8 bits, as the input is bytes already, and for
        // tightly packed rows; the file is written anew in each pass.
        png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_JpegLoadLibjpeg(benchmark::State& state) {
    const std::string path = fixturePath(".jpg");
    std::vector<JSAMPLE> pixels;
    for (auto _ : state) decodeWithLibjpeg(path, pixels);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_JpegSaveLibjpeg(benchmark::State& state) {
    const std::string path = fixturePath(".jpg") + ".libjpeg.jpg";
    const std::vector<uint8_t>& pixels = testPictureRGB();
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr errors;
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, file);
        cinfo.image_width = kSide;
        cinfo.image_height = kSide;
        cinfo.input_components = 3;
        // jpeg_set_defaults picks its settings by the input colour space, so this must be set
        // before it, and the quality after it, or the defaults would replace it.
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 75, TRUE); // FreeImage's default quality
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            // JSAMPROW points to non-const samples, hence the cast; the compressor just reads
            // them. next_scanline, which the library advances, selects the row.
            JSAMPROW rows[1] = {const_cast<JSAMPLE*>(pixels.data()) +
                                static_cast<size_t>(cinfo.next_scanline) * kSide * 3};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// A load through the image class, in the given pixel form, into the one image each time.
void loadPairedWithPeer(benchmark::State& state, const char* ending, int format,
                        void (*peer)(const std::string&, std::vector<uint8_t>&)) {
    // The path, the limits and both pixel stores are made before runPaired, so neither side's time
    // includes them. Both decoders fit the one peer pointer type because JSAMPLE and png_byte are
    // both unsigned char.
    const std::string path = fixturePath(ending);
    const PictureLimits limits = PictureLimits::fromSettings();
    ImageBuffer image;
    std::vector<uint8_t> peerPixels;
    pairedtiming::runPaired(
        state,
        [&] {
            return pairedtiming::secondsOf([&] {
                // Any format other than kByte takes the load without a format argument.
                if (format == ImageBuffer::kByte)
                    image.loadFile(path.c_str(), limits, ImageBuffer::kByte);
                else
                    image.loadFile(path.c_str(), limits);
                benchmark::DoNotOptimize(image.pixelData());
            });
        },
        [&] { return pairedtiming::secondsOf([&] { peer(path, peerPixels); }); }, 5);
}

void BM_JpegFloatLoadVsLibjpeg(benchmark::State& state) {
    loadPairedWithPeer(state, ".jpg", ImageBuffer::kFloat, decodeWithLibjpeg);
}
void BM_JpegByteLoadVsLibjpeg(benchmark::State& state) {
    loadPairedWithPeer(state, ".jpg", ImageBuffer::kByte, decodeWithLibjpeg);
}
void BM_PngFloatLoadVsLibpng(benchmark::State& state) {
    loadPairedWithPeer(state, ".png", ImageBuffer::kFloat, decodeWithLibpng);
}
void BM_PngByteLoadVsLibpng(benchmark::State& state) {
    loadPairedWithPeer(state, ".png", ImageBuffer::kByte, decodeWithLibpng);
}

} // namespace

// Each benchmark of the image class is registered next to its library peer, so the two stand
// together in the report.
BENCHMARK(BM_PngLoadImageBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLoadLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngSaveImageBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngSaveLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLoadImageBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLoadLibjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegSaveImageBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegSaveLibjpeg)->Unit(benchmark::kMillisecond);
// The paired benchmarks are fixed at one iteration, so the library does not raise the count to
// fill its minimum time; the repeats are left to runPaired.
BENCHMARK(BM_JpegFloatLoadVsLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JpegByteLoadVsLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PngFloatLoadVsLibpng)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PngByteLoadVsLibpng)->Unit(benchmark::kMillisecond)->Iterations(1);
