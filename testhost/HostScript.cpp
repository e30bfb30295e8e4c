// HostScript: a script of host steps run against the test host.
#include "testhost/HostScript.h"

#include "testhost/EffectPanel.h"
#include "testhost/KeywordLines.h"
#include "testhost/PictureFiles.h"
#include "testhost/TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

using namespace hostsdk;

namespace {

// The stream opens the file before anything is written, so an empty vector still creates or
// truncates it. A failed open sets the fail bit, which turns the write into a no-op, and the one
// test at the end answers for both.
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A float world gets a 16-bit PNG and a raw dump, and both must be written for true; the other
// formats are done after the PNG.
bool writeOutput(TestHost& host, const std::string& path) {
    const HostWorld& world = host.output();
    RgbaPicture picture;
    picture.width = world.width;
    picture.height = world.height;
    picture.bitDepth = world.format == PixelFormat::Argb8 ? 8 : 16;
    picture.samples = host.outputRgba();
    if (!writePngFile(path + ".png", picture)) return false;
    if (world.format != PixelFormat::Argb32f) return true;
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<float> argb(static_cast<size_t>(world.width) * world.height * 4);
    // The dump holds its rows packed, while the world steps from row to row by rowBytes, so each
    // row is copied on its own. A row 10 pixels wide is 160 bytes, or 40 floats, whatever rowBytes
    // is.
    for (int y = 0; y < world.height; ++y)
        std::memcpy(&argb[static_cast<size_t>(y) * world.width * 4], host.outputPixels().data() + y * world.rowBytes,
                    static_cast<size_t>(world.width) * 16);
    return writeFloatDump(path + ".f32", world.width, world.height, argb);
}

// Four digits are a minimum: frame 7 gives frame_0007 and frame 12345 gives frame_12345. The name
// has no extension because writeOutput appends its own.
std::string framePath(const std::string& folder, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%04d", frame);
    return folder + "/" + name;
}

// The panel and each image drawn on it: <name>.png and <name>-param<index>.png.
bool writePanel(TestHost& host, const std::string& folder, const std::string& name) {
    bool written = writePngFile(resolvedPath(folder, name + ".png"), host.panel().picture());
    // The write stands to the left of &&, so every image is attempted even after an earlier one
    // failed, and one failure is enough to make the answer false.
    for (const EffectPanel::DrawnImage& image : host.panel().drawn())
        written = writePngFile(resolvedPath(folder, name + "-param" + std::to_string(image.paramIndex) + ".png"),
                               EffectPanel::pictureOf(image)) &&
                  written;
    return written;
}

// The cast prints a negative word as its bits, so -1 gives 0xffffffff; 64 gives 0x40, without
// leading zeros.
std::string hexWord(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

} // namespace

// Two kinds of trouble are kept apart. A malformed step, or a data or panel file that cannot be
// read or written, ends the run at once with 2. An unexpected result, an unwritten frame or
// something left unreleased only adds to failures, and the script goes on so that one run shows
// them all.
int runHostScript(TestHost& host, const std::string& script, const std::string& outFolder, std::ostream& log) {
    int failures = 0;
    // What the next host step must answer. Setting steps leave it alone because they skip the
    // reset at the end of the loop: after "expect 5" and "smart on", a following "render 0" is
    // still held to 5.
    int expected = 0;
    const std::vector<std::string> lines = textLines(script);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> w = keywordWords(lines[n]);
        // A line without words still advances n, so the numbers in the log keep following the
        // lines of the script.
        if (w.empty()) continue;
        const std::string& step = w[0];
        // Answers 2 so that a step can log its complaint and leave the function in one return
        // statement.
        auto bad = [&](const char* what) {
            log << "line " << n + 1 << ": " << what << "\n";
            return 2;
        };
        int result = 0;
        // False for steps that only change a setting: they have no result to log or to compare
        // with expected.
        bool ran = true;
        if (step == "expect") {
            if (w.size() != 2) return bad("expect takes a result code");
            expected = std::atoi(w[1].c_str());
            continue;
        } else if (step == "withhold") {
            if (w.size() != 3) return bad("withhold takes a suite name and a version");
            host.withholdSuite(w[1], std::atoi(w[2].c_str()));
            ran = false;
        } else if (step == "render-engine") {
            if (w.size() != 2) return bad("render-engine takes on or off");
            host.setRenderEngine(w[1] == "on");
            ran = false;
        } else if (step == "version") {
            if (w.size() != 3) return bad("version takes a major and a minor number");
            host.setVersion(std::atoi(w[1].c_str()), std::atoi(w[2].c_str()));
            ran = false;
        } else if (step == "format") {
            if (w.size() != 2) return bad("format takes argb8, argb16 or argb32f");
            // A word that is neither argb16 nor argb32f selects argb8.
            host.setOutputFormat(w[1] == "argb16"    ? PixelFormat::Argb16
                                 : w[1] == "argb32f" ? PixelFormat::Argb32f
                                                     : PixelFormat::Argb8);
            ran = false;
        } else if (step == "smart") {
            if (w.size() != 2) return bad("smart takes on or off");
            host.setSmart(w[1] == "on");
            ran = false;
        } else if (step == "downsample") {
            // A word that atoi reads as 0 is refused here, and so is a negative one, which the
            // cast to unsigned below would turn into a huge denominator.
            if (w.size() != 3 || std::atoi(w[1].c_str()) < 1 || std::atoi(w[2].c_str()) < 1)
                return bad("downsample takes a numerator and a denominator");
            host.setDownsampling(std::atoi(w[1].c_str()), static_cast<unsigned>(std::atoi(w[2].c_str())));
            ran = false;
        } else if (step == "global-setup") {
            result = host.globalSetup();
        } else if (step == "params-setup") {
            result = host.paramsSetup();
        } else if (step == "sequence-setup") {
            result = host.sequenceSetup();
        } else if (step == "open-project") {
            std::string error;
            const std::vector<unsigned char> data = host.handedOverSequenceData(error);
            // The error text decides whether the hand-over worked, not the size of the data: empty
            // data without an error still goes to resetupFrom.
            if (!error.empty()) return bad(error.c_str());
            result = host.resetupFrom(data);
        } else if (step == "render") {
            if (w.size() < 2) return bad("render takes one frame or more");
            // The first frame with a nonzero result ends the loop, and that result becomes the
            // step's. A picture that cannot be written leaves result at 0, so the frames after it
            // are still rendered.
            for (size_t i = 1; i < w.size() && result == 0; ++i) {
                const int frame = std::atoi(w[i].c_str());
                result = host.render(frame);
                if (result == 0 && !writeOutput(host, framePath(outFolder, frame))) {
                    log << "line " << n + 1 << ": the picture of frame " << frame << " cannot be written\n";
                    ++failures;
                }
            }
        } else if (step == "flatten") {
            if (w.size() != 2) return bad("flatten takes a file name");
            std::vector<unsigned char> flat;
            result = host.flatten(flat);
            if (!writeBytes(resolvedPath(outFolder, w[1]), flat)) return bad("the flat data cannot be written");
        } else if (step == "resetup") {
            if (w.size() != 2) return bad("resetup takes a file name");
            std::string text;
            if (!readWholeFile(resolvedPath(outFolder, w[1]), text)) return bad("the flat data cannot be read");
            result = host.resetupFrom(std::vector<unsigned char>(text.begin(), text.end()));
        } else if (step == "setdown") {
            result = host.sequenceSetdown();
        } else if (step == "global-setdown") {
            result = host.globalSetdown();
            // Counted apart from the result: a set-down that answers as expected still fails the
            // script when handles are left.
            if (host.handles().liveCount() != 0) {
                log << "line " << n + 1 << ": " << host.handles().liveCount()
                    << " host handles were left at global set-down\n";
                ++failures;
            }
        } else if (step == "draw-panel") {
            if (w.size() != 2 && w.size() != 3) return bad("draw-panel takes a file name and maybe a parameter");
            result = host.drawPanel(w.size() == 3 ? std::atoi(w[2].c_str()) : 0);
            if (!writePanel(host, outFolder, w[1])) return bad("the panel pictures cannot be written");
            if (host.panel().liveImages() != 0) {
                log << "line " << n + 1 << ": " << host.panel().liveImages() << " images were never released\n";
                ++failures;
            }
        } else if (step == "click" || step == "drag" || step == "release") {
            if (w.size() != 4) return bad("a mouse step takes a parameter and a point in its area");
            // Only these three words reach this branch, so the last one needs no test of its own.
            const TestHost::MouseStep kind = step == "click"  ? TestHost::MouseStep::Click
                                             : step == "drag" ? TestHost::MouseStep::Drag
                                                              : TestHost::MouseStep::Release;
            int32_t eventFlags = 0;
            result =
                host.mouse(std::atoi(w[1].c_str()), kind, std::atoi(w[2].c_str()), std::atoi(w[3].c_str()), eventFlags);
            // No line break here: the common line below completes it, as in "reply 0x1 event 0x0:
            // click 2 5 5 -> 0".
            log << "reply " << hexWord(host.reply().outFlags) << " event " << hexWord(eventFlags) << ": ";
        } else if (step == "command") {
            if (w.size() != 2) return bad("command takes a number");
            result = host.command(std::atoi(w[1].c_str()));
        } else {
            return bad("unknown step");
        }
        if (!ran) continue;
        log << lines[n] << " -> " << result;
        if (host.reply().returnMessage[0] != 0) log << " \"" << host.reply().returnMessage << "\"";
        // Each step's line as it ends: a watcher sees how far a session got while a step holds a window open.
        log << std::endl;
        if (result != expected) {
            log << "line " << n + 1 << ": expected " << expected << "\n";
            ++failures;
        }
        // An expectation covers one host step; the next must answer 0 again unless the script says
        // otherwise.
        expected = 0;
    }
    // The faults were gathered over the whole run, so a script whose steps all answered as
    // expected can still end with 1.
    for (const std::string& fault : host.handles().faults()) {
        log << "host handles: " << fault << "\n";
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
