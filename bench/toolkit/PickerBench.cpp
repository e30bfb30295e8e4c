// The colour picker's pictures rebuilt on a hue drag step (the 280 x 158 picker of the gradient editor) beside
// cairo drawing the same gradients, and a chooser's thumbnail of a 4000 x 3000 JPEG beside djpeg's reduced
// decode of the same file, timed in randomly ordered pairs on one core.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"
#include "bench/support/ScratchFolder.h"
#include "toolkit/ovColorOpacityPicker.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovPictureFile.h"
#include "toolkit/ovWindow.h"

// Two comparisons share this code. The first steps the picker's hue and rebuilds its pictures
// beside a cairo peer painting areas of the same sizes; the second makes a thumbnail of a
// generated JPEG beside a djpeg child process reading the same file. Windows, surfaces and the
// JPEG are prepared before pairedtiming::runPaired is called, so the two lambdas handed to it time
// the work alone. The child process gets this program's environment through environ.
extern char** environ;

namespace {

// The picker's areas: hue strip, square and opacity bar.
struct Area {
    int width, height;
};

// Keeps its three surfaces from construction to destruction, so a timed draw() pays for painting
// and not for allocating pixels.
class CairoPicker {
public:
    CairoPicker(Area hue, Area square, Area bar) : hue_(make(hue)), square_(make(square)), bar_(make(bar)) {}
    ~CairoPicker() {
        for (cairo_surface_t* s : {hue_, square_, bar_}) cairo_surface_destroy(s);
    }
    void draw(double hue) {
        drawHue();
        drawSquare(hue);
        drawBar();
    }

private:
    static cairo_surface_t* make(Area a) { return cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height); }
    static int width(cairo_surface_t* s) { return cairo_image_surface_get_width(s); }
    static int height(cairo_surface_t* s) { return cairo_image_surface_get_height(s); }

    void drawHue() {
        cairo_t* cr = cairo_create(hue_);
        cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, width(hue_), 0);
        // The stops lie at i / 6, a sixth of the hue circle apart: i = 2 puts pure green at one
        // third, which is 120 degrees. Red stands at both ends because the circle closes there.
        const double stops[7][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
        for (int i = 0; i < 7; ++i)
            cairo_pattern_add_color_stop_rgb(band, i / 6.0, stops[i][0], stops[i][1], stops[i][2]);
        cairo_set_source(cr, band);
        cairo_paint(cr);
        cairo_pattern_destroy(band);
        cairo_destroy(cr);
    }
    void drawSquare(double hue) {
        cairo_t* cr = cairo_create(square_);
        // The value goes in as the green component, so the base colour runs from red at 0 towards
        // yellow at 1.
        cairo_set_source_rgb(cr, 1, hue, 0);
        cairo_paint(cr);
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, width(square_), 0);
        // White fades out from left to right over the base colour. The black layer below must come
        // after it: painted last, it turns the bottom edge black across the full width, while the
        // other order would leave white at the lower left.
        cairo_pattern_add_color_stop_rgba(across, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(across, 1, 1, 1, 1, 0);
        cairo_set_source(cr, across);
        cairo_paint(cr);
        cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, height(square_));
        cairo_pattern_add_color_stop_rgba(down, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(down, 1, 0, 0, 0, 1);
        cairo_set_source(cr, down);
        cairo_paint(cr);
        cairo_pattern_destroy(across);
        cairo_pattern_destroy(down);
        cairo_destroy(cr);
    }
    void drawBar() {
        cairo_t* cr = cairo_create(bar_);
        for (int y = 0; y < height(bar_); y += 4)
            for (int x = 0; x < width(bar_); x += 4) {
                // x and y are multiples of 4, so bit 4 of their XOR flips from one cell to the
                // next in either direction: (0, 0) gives 64, (4, 0) gives 32 and (4, 4) gives 64
                // again.
                const double k = ((x ^ y) & 4) ? 32 / 255.0 : 64 / 255.0;
                cairo_set_source_rgb(cr, k, k, k);
                cairo_rectangle(cr, x, y, 4, 4);
                cairo_fill(cr);
            }
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, height(bar_));
        // White is opaque at the top and gone at the bottom, so the checkerboard, which has to be
        // drawn first, shows through increasingly downwards.
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
        cairo_set_source(cr, fade);
        cairo_paint(cr);
        cairo_pattern_destroy(fade);
        cairo_destroy(cr);
    }

    cairo_surface_t* hue_;
    cairo_surface_t* square_;
    cairo_surface_t* bar_;
};

void pickerHueStepVsCairo(benchmark::State& state) {
    ovWindow owner(ovRect(0, 0, 320, 200), nullptr, "owner", {.popup = true});
    owner.create();
    ovColorOpacityPicker picker(ovRect(0, 0, 280, 158), &owner, 18, 19);
    // The peer takes its sizes from the picker's own rectangles, so both sides fill equally many
    // pixels even if the picker's layout changes.
    CairoPicker peer({picker.hueRect().width(), picker.hueRect().height()},
                     {picker.squareRect().width(), picker.squareRect().height()},
                     {picker.opacityRect().width(), picker.opacityRect().height()});
    // Shared by both lambdas: the picker's side advances it and cairo's side just reads it, so
    // cairo's colour depends on how many picker steps have run.
    int step = 0;
    pairedtiming::runPaired(
        state,
        [&] {
            // The hue jumps by 997 and wraps at 65535: step 1 gives 997, step 66 gives 65802 -
            // 65535 = 267. Two successive steps therefore never carry the same hue. The colour is
            // made outside the timed part.
            const ovColor color((++step * 997) % 65535, 50000, 60000, ovColor::kHSV);
            return pairedtiming::secondsOf([&] {
                // What a hue drag step costs the picker: the colour goes in, the pictures come out anew.
                picker.setColor(color, true, false);
                picker.buildPictures();
            });
        },
        [&] { return pairedtiming::secondsOf([&] { peer.draw((step % 100) / 100.0); }); }, 300);
}
BENCHMARK(pickerHueStepVsCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 4000 x 3000 photograph-like JPEG, written once into the scratch folder.
std::string largeJpeg() {
    // The initialiser of a static runs once per process, so later calls return the path without
    // encoding again.
    static const std::string path = [] {
        const std::string p = benchscratch::path("picker-large.jpg");
        ovPicture picture(4000, 3000, 24);
        for (int y = 0; y < 3000; ++y) {
            uint8_t* row = picture.pixelAddress(0, y);
            for (int x = 0; x < 4000; ++x) {
                // Two channels are smooth ramps, x = 2000 giving 127 and x = 3999 giving 254. The
                // third, x ^ y, changes from pixel to pixel and gives the coder fine detail to
                // store.
                row[x * 3] = static_cast<uint8_t>(x * 255 / 4000);
                row[x * 3 + 1] = static_cast<uint8_t>(y * 255 / 3000);
                row[x * 3 + 2] = static_cast<uint8_t>((x ^ y) & 0xFF);
            }
        }
        std::vector<uint8_t> jpeg;
        picture.writeJPEG(jpeg, 85);
        if (FILE* out = std::fopen(p.c_str(), "wb")) {
            std::fwrite(jpeg.data(), 1, jpeg.size(), out);
            std::fclose(out);
        }
        return p;
    }();
    return path;
}

double djpegSeconds(const std::string& path) {
    // A scale of 1/8 makes 500 x 375 pixels of the 4000 x 3000, and the output is thrown away, so
    // no disk write is timed. Starting the process is part of the measured time.
    std::vector<std::string> args = {"djpeg", "-scale", "1/8", "-outfile", "/dev/null", path};
    // The pointers lead into the strings of args, which must therefore stay unchanged until the
    // spawn. The closing null marks the end of the list for posix_spawnp.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return pairedtiming::secondsOf([&] {
        pid_t pid;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
        // Waiting makes the time cover the whole decode instead of just the launch, and it reaps
        // the child so that finished processes don't pile up over the runs.
        waitpid(pid, nullptr, 0);
    });
}

void chooserThumbnailVsDjpeg(benchmark::State& state) {
    // Fetched before the pairs start, because the first call encodes and writes the file.
    const std::string path = largeJpeg();
    pairedtiming::runPaired(
        state, [&] { return pairedtiming::secondsOf([&] { ovPictureFromFile(path.c_str(), 60, 44); }); },
        [&] { return djpegSeconds(path); }, 30);
    std::remove(path.c_str());
}
BENCHMARK(chooserThumbnailVsDjpeg)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
