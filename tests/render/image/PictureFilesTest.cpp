// Picture files through FreeImage against Pillow: small fixtures of each format family load pixel-equal to
// Pillow's decoding (tools/make_picture_fixtures.py), and saved pictures read back equal in Pillow.
#include "foundation/ColorByte.h"
#include "foundation/LastErrorText.h"
#include "render/image/ImageBuffer.h"
#include "platform/sys/Registry.h"
#include "render/image/PictureCodec.h"
#include "render/image/PictureFileKinds.h"
#include "tests/platform/sys/TempHome.h"
#include "tests/support/CommandOutput.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "platform/sys/Sanitizers.h"

namespace {

// Ends in a slash, so a fixture's name is appended directly. kHostile further down is built from
// this string, which works because globals of one source file are initialised in the order they
// are written.
const std::string kFolder = std::string(KINEMORA_TEST_DATA) + "/pictures/";

// One row of reference.txt: the size, then the pixels as one unbroken run of hex digits, top row
// first. An 8-bit picture takes eight digits a pixel (r, g, b, a), so 5 x 3 pixels need 120
// digits; grey16.png takes four digits a pixel instead.
struct Reference {
    int width = 0;
    int height = 0;
    std::string hex;
};

// Reads whitespace-separated rows until one fails to parse, so a malformed row also drops what
// follows it. A missing file gives an empty table rather than an error, and at() on that table
// throws. If a name is repeated, its last row counts.
std::map<std::string, Reference> references() {
    std::map<std::string, Reference> table;
    std::ifstream file(kFolder + "reference.txt");
    std::string name;
    Reference r;
    while (file >> name >> r.width >> r.height >> r.hex) table[name] = r;
    return table;
}

// The position counts hex digits, not bytes: in "7f3f" the second byte is at 2 and gives 63. A
// position at or past the end makes substr or stoi throw, which fails the running test instead of
// reading a wrong value.
int hexByte(const std::string& hex, size_t at) {
    return std::stoi(hex.substr(at, 2), nullptr, 16);
}

// Only makes up a name; the caller creates the file and removes it. The process id keeps test
// programs running side by side apart, and the counter keeps the names within one process apart,
// so two calls with the same ending never collide.
std::string temporaryName(const char* ending) {
    static int serial = 0;
    return "/tmp/kinemora-picture-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ending;
}

// Pillow's RGBA decoding of a file as hex, or empty when Pillow is not there.
std::string pillowRGBA(const std::string& path) {
    // The path stands in single quotes in the shell command, so it must not contain one itself.
    // Converting to RGBA gives pictures without alpha an alpha of 255, which keeps the result at
    // eight digits a pixel for whatever format was saved.
    const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; "
                                "sys.stdout.write(Image.open(sys.argv[1]).convert('RGBA').tobytes().hex())\" '" +
                                path + "' 2>/dev/null";
    return commandOutput(command);
}

// The image's pixels as they would be saved: bytes trunc(v x 255).
std::string imageHex(const ImageBuffer& image) {
    std::string hex;
    char text[3];
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            RGBAColor c;
            image.getPixel(x, y, c);
            for (const float v : {c.r, c.g, c.b, c.a}) {
                // A loaded channel is n / 255, and multiplying it back can land just below n,
                // where truncation would give n - 1. The added half step moves it to about n +
                // 0.5, so 127 / 255 becomes 127.5 and yields 7f.
                std::snprintf(text, sizeof text, "%02x", outputByte(v + 0.5f / 255.0f));
                hex += text;
            }
        }
    return hex;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the grey JPEG test uses to tell that cjpeg wrote nothing.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PictureFiles, FixturesLoadAsPillowDecodesThem) {
    const auto table = references();
    ASSERT_FALSE(table.empty());
    // Maps a fixture to whether its loaded image must report alpha. The name unknown.dat gives no
    // hint of a format, so that load has to go by the file's content.
    const std::map<std::string, bool> alpha = {{"rgb.png", false},     {"rgba.png", true},    {"grey.png", false},
                                               {"palette.png", false}, {"rgb.tif", false},    {"rgba.tif", true},
                                               {"rgb.bmp", false},     {"rgb.tga", false},    {"rgba.tga", true},
                                               {"photo.jpg", false},   {"unknown.dat", true}, {"palette.bmp", false}};
    for (const auto& [name, hasAlpha] : alpha) {
        SCOPED_TRACE(name);
        // at() throws for a fixture without a row in reference.txt, so a forgotten reference fails
        // the test instead of comparing with an empty picture.
        const Reference& reference = table.at(name);
        ImageBuffer image((kFolder + name).c_str(), false);
        ASSERT_EQ(image.width(), reference.width);
        ASSERT_EQ(image.height(), reference.height);
        EXPECT_EQ(image.format(), ImageBuffer::kFloat);
        EXPECT_EQ(image.hasAlpha(), hasAlpha);
        EXPECT_EQ(image.hasTransparency(), hasAlpha);
        EXPECT_STREQ(image.name(), (kFolder + name).c_str());
        // One byte step is 1 / 255, about 0.0039, so this leaves room for float rounding only: a
        // channel that is off by a single byte value fails.
        const float tolerance = 1e-6f;
        // The digit position runs on across rows, eight digits a pixel, so pixel (x, y) starts at
        // 8 * (y * width + x). The size checks above must hold first, or the rows would be read
        // out of step.
        for (int y = 0, at = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x, at += 8) {
                RGBAColor c;
                image.getPixel(x, y, c);
                ASSERT_NEAR(c.r, hexByte(reference.hex, at) / 255.0f, tolerance) << x << "," << y;
                ASSERT_NEAR(c.g, hexByte(reference.hex, at + 2) / 255.0f, tolerance) << x << "," << y;
                ASSERT_NEAR(c.b, hexByte(reference.hex, at + 4) / 255.0f, tolerance) << x << "," << y;
                ASSERT_NEAR(c.a, hexByte(reference.hex, at + 6) / 255.0f, tolerance) << x << "," << y;
            }
    }
}

TEST(PictureFiles, SixteenBitGreyKeepsItsPrecision) {
    const Reference reference = references().at("grey16.png");
    ImageBuffer image((kFolder + "grey16.png").c_str(), false);
    ASSERT_EQ(image.width(), 4);
    for (int i = 0; i < 8; ++i) {
        RGBAColor c;
        image.getPixel(i % 4, i / 4, c);
        // Four digits make one 16-bit sample: 8000 is 32768 / 65535 = 0.500008. Had the load gone
        // through eight bits, it would give 128 / 255 = 0.50196, far outside the tolerance, which
        // is itself below one 16-bit step of about 0.000015.
        const float expected = std::stoi(reference.hex.substr(static_cast<size_t>(i) * 4, 4), nullptr, 16) / 65535.0f;
        EXPECT_NEAR(c.r, expected, 1e-6f) << i;
        EXPECT_EQ(c.g, c.r);
        EXPECT_EQ(c.a, 1.0f);
    }
}

TEST(PictureFiles, LoadFailuresLeaveTheImageEmpty) {
    // Starts with a real 3 x 3 store, so the checks below show that a failed load drops what the
    // image held and does not merely leave an empty image empty.
    ImageBuffer image(3, 3, ImageBuffer::kFloat);
    EXPECT_EQ(image.loadFile((kFolder + "missing.png").c_str()), -1);
    EXPECT_EQ(image.width(), -1);
    EXPECT_EQ(image.format(), ImageBuffer::kNone);
    const std::string truncated = temporaryName(".png");
    {
        const std::string whole = fileBytes(kFolder + "rgb.png");
        // A PNG's signature and its header chunk take 33 bytes, so 40 bytes still declare a size
        // but hold no pixel data. The temporary stream is destroyed at the end of the statement,
        // which flushes and closes the file before it is loaded.
        std::ofstream(truncated, std::ios::binary) << whole.substr(0, 40);
    }
    EXPECT_EQ(image.loadFile(truncated.c_str()), -1);
    EXPECT_EQ(image.pixelData(), nullptr);
    std::remove(truncated.c_str());
    // A JPEG cut short is reported, not shown with a grey bottom as if whole.
    const std::string jpeg = fileBytes(kFolder + "photo.jpg");
    // The subtraction is unsigned, so photo.jpg has to stay longer than 200 bytes.
    EXPECT_EQ(image.loadMemory(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size() - 200), -1);
    EXPECT_EQ(image.width(), -1);
    const uint8_t noise[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(image.loadMemory(noise, sizeof noise), -1);
    EXPECT_EQ(image.loadMemory(nullptr, 0), -1);
}

// Headers that lie about their size, a few dozen bytes each (tools/make_hostile_pictures.py).
const std::string kHostile = kFolder + "hostile/";

// Tells a refusal by size from other failed loads, since both return -1. It matches part of the
// message, so rewording that message means changing this text too. Callers that load more than
// once clear the error text first, or an earlier refusal would be counted again.
bool refusedForItsSize() {
    return std::string(lastErrorText()).find("larger than the largest picture allowed") != std::string::npos;
}

TEST(PictureFiles, HugeDeclaredSizesAreRefusedFromTheHeader) {
    for (const char* name : {"huge-60000.png", "huge-40000.tif", "huge-wide.bmp"}) {
        ImageBuffer image;
        clearLastErrorText();
        EXPECT_EQ(image.loadFile((kHostile + name).c_str()), -1) << name;
        EXPECT_TRUE(refusedForItsSize()) << name << ": " << lastErrorText();
        // The same bytes go through the memory loader as well, because the size check has to hold
        // on both ways in.
        const std::string bytes = fileBytes(kHostile + name);
        clearLastErrorText();
        EXPECT_EQ(image.loadMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), -1) << name;
        EXPECT_TRUE(refusedForItsSize()) << name << ": " << lastErrorText();
        EXPECT_EQ(image.pixelData(), nullptr);
    }
    // The limits are the user's: a JPEG frame beyond them is refused before libjpeg decodes a row.
    PictureLimits small;
    small.largestSide = 8192;
    ImageBuffer image;
    clearLastErrorText();
    EXPECT_EQ(image.loadFile((kHostile + "huge-12000.jpg").c_str(), small), -1);
    EXPECT_TRUE(refusedForItsSize()) << lastErrorText();
    // The same limits must still let an ordinary picture through; otherwise a loader that refused
    // everything would pass the check above.
    EXPECT_EQ(image.loadFile((kFolder + "photo.jpg").c_str(), small), 0);
}

TEST(PictureFiles, TheLimitsAreTheUsersSetting) {
    TempHome home;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Orvalis\\Pictures", &key), ERROR_SUCCESS);
    // Lies between two fixtures: photo.jpg is 16 wide and goes over it, while rgb.png fits. The
    // two loads below pass no limits of their own, so they show that the stored setting is what
    // applies by default.
    const DWORD side = 12;
    ASSERT_EQ(RegSetValueExA(key, "LargestSide", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&side), sizeof side),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(PictureLimits::fromSettings().largestSide, 12);
    ImageBuffer image;
    EXPECT_EQ(image.loadFile((kFolder + "photo.jpg").c_str()), -1); // 16 x 8
    EXPECT_TRUE(refusedForItsSize()) << lastErrorText();
    EXPECT_EQ(image.loadFile((kFolder + "rgb.png").c_str()), 0);
}

TEST(PictureFiles, DamagedJpegDataIsAFailedLoad) {
    ImageBuffer image;
    // Cut inside its scan but ending in an end-of-image marker: libjpeg's corrupt-data warning is damage.
    EXPECT_EQ(image.loadFile((kHostile + "cut-with-end.jpg").c_str()), -1);
    EXPECT_EQ(image.pixelData(), nullptr);
    // A frame far larger than its data stops at the first row the data cannot fill.
    EXPECT_EQ(image.loadFile((kHostile + "huge-12000.jpg").c_str()), -1);
}

// Pictures within the limits whose pixels the address space cannot hold: the loads fail, and nothing ends the
// process. Run in a child whose address space is limited, since the limit holds for the whole process.
TEST(PictureFiles, PixelsThatCannotBeHadAreAFailedLoad) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    // Opened wide enough that the size check lets these pictures through, so the failure has to
    // come from the memory that cannot be had. The pixel limit is 65536 x 65536 = 4294967296,
    // which needs the 64-bit one: shifting an int by 32 is undefined.
    PictureLimits generous;
    generous.largestSide = 65536;
    generous.largestPixels = int64_t{1} << 32;
    // The child must leave through _exit on every path. A return or a plain exit would run the
    // rest of the test program a second time or flush output buffers copied from the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A gigabyte more than the child holds: more than any header in its pixels, less than any float store.
        size_t pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            // The first number in statm is the size of the process's whole address space in pages,
            // the same quantity that RLIMIT_AS limits.
            if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        // With 50000 pages of 4096 bytes, for example, the limit is 204800000 + 1073741824 =
        // 1278541824 bytes. Adding to the present size matters, because a fixed limit could
        // already be used up by the program and its libraries.
        const rlim_t bytes = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
        struct rlimit space = {bytes, bytes};
        // Exit code 2 means the limit could not be set, which keeps it apart from 1, where a load
        // did not fail as expected.
        if (setrlimit(RLIMIT_AS, &space) != 0) _exit(2);
        int failures = 0;
        for (const char* name : {"huge-12000.jpg", "huge-40000.tif", "huge-60000.png"}) {
            ImageBuffer image;
            // The comparison adds 1 for a load that returned -1 and left no pixels, so the three
            // files must bring the count to 3.
            failures += image.loadFile((kHostile + name).c_str(), generous) == -1 && image.pixelData() == nullptr;
        }
        _exit(failures == 3 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An allocation failure that escaped as an uncaught exception would end the child through
    // abort, so it shows here as a signal and not as an exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST(PictureFiles, TargaTooShortForItsFooterIsNoPicture) {
    // The footer's signature with too few bytes before it: the Targa reader would take offsets from before
    // the data and ask for an allocation of nearly 2^64 bytes (the address sanitizer stops there).
    const std::string bytes = std::string("\0\xf8\0\0", 4) + std::string("TRUEVISION-XFILE.\0", 18);
    ImageBuffer image;
    EXPECT_EQ(pictureFormatOfMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), -1);
    EXPECT_EQ(image.loadMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), -1);
    const std::string path = temporaryName(".tga");
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(pictureFormatOfFile(path.c_str()), -1);
    EXPECT_EQ(image.loadFile(path.c_str()), -1);
    EXPECT_EQ(image.pixelData(), nullptr);
    std::remove(path.c_str());
}

TEST(PictureFiles, LoadFromMemoryMatchesFile) {
    const std::string bytes = fileBytes(kFolder + "rgba.tif");
    ImageBuffer fromMemory, fromFile((kFolder + "rgba.tif").c_str(), false);
    ASSERT_EQ(fromMemory.loadMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    EXPECT_EQ(imageHex(fromMemory), imageHex(fromFile));
    EXPECT_TRUE(fromMemory.hasTransparency());
}

TEST(PictureFiles, SavedPicturesReadBackUprightInPillow) {
    ImageBuffer image((kFolder + "rgba.png").c_str(), false);
    const std::string expected = references().at("rgba.png").hex;
    // rgba.png saved without alpha must equal rgb.png, so the two fixtures have to keep the same
    // colours and differ in alpha only.
    const std::string opaque = references().at("rgb.png").hex;
    const std::string opaqueHex = imageHex(ImageBuffer((kFolder + "rgb.png").c_str(), false));
    for (const char* ending : {".png", ".tif", ".tga", ".bmp"}) {
        SCOPED_TRACE(ending);
        const bool withAlpha = std::string(ending) != ".bmp";
        const std::string path = temporaryName(ending);
        ASSERT_EQ(image.saveFile(path.c_str(), withAlpha), 0);
        const std::string pillow = pillowRGBA(path);
        if (pillow.empty()) GTEST_SKIP() << "Pillow is not installed";
        // The reference lists the top row first, so a picture saved upside down fails here even if
        // its pixel values are right.
        EXPECT_EQ(pillow, withAlpha ? expected : opaque);
        // Loading what was saved gives the same picture again.
        ImageBuffer back(path.c_str(), false);
        EXPECT_EQ(imageHex(back), withAlpha ? imageHex(image) : opaqueHex);
        std::remove(path.c_str());
    }
}

TEST(PictureFiles, SavedJpegReadsBackInPillow) {
    ImageBuffer image(32, 16, ImageBuffer::kFloat);
    // Red rises from left to right and green from top to bottom, each reaching exactly 1 at the
    // far edge (31 / 31 and 15 / 15). The differing directions make a flipped or transposed
    // picture show up.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) image.setPixel(x, y, RGBAColor{x / 31.0f, y / 15.0f, 0.5f, 1.0f});
    const std::string path = temporaryName(".jpg");
    ASSERT_EQ(image.saveFile(path.c_str(), false), 0);
    const std::string pillow = pillowRGBA(path);
    std::remove(path.c_str());
    if (pillow.empty()) GTEST_SKIP() << "Pillow is not installed";
    const std::string original = imageHex(image);
    ASSERT_EQ(pillow.size(), original.size());
    // Close on average for smooth gradients, and upright: the top row is the dark green one.
    double total = 0.0;
    for (size_t at = 0; at < original.size(); at += 2) total += std::abs(hexByte(pillow, at) - hexByte(original, at));
    // Two digits make a byte, so this is the mean difference over 32 x 16 x 4 = 2048 bytes. Alpha
    // is 255 on both sides and adds nothing, so the three colour channels may differ by almost 4
    // on average.
    EXPECT_LT(total / static_cast<double>(original.size() / 2), 3.0);
    // Digits 2 and 3 are the green of the top left pixel. Upright it is near 0, upside down it
    // would be near 255.
    EXPECT_LT(hexByte(pillow, 2), 20);
}

TEST(PictureFiles, SavedChannelsClampInsteadOfWrapping) {
    ImageBuffer image(2, 1, ImageBuffer::kFloat);
    image.setPixel(0, 0, RGBAColor{1.5f, -0.25f, 1.0f, 1.0f});
    image.setPixel(1, 0, RGBAColor{0.5f, 0.25f, 0.0f, 1.0f});
    const std::string path = temporaryName(".png");
    ASSERT_EQ(image.saveFile(path.c_str(), false), 0);
    const std::string pillow = pillowRGBA(path);
    std::remove(path.c_str());
    if (pillow.empty()) GTEST_SKIP() << "Pillow is not installed";
    // 1.5 is held at ff and -0.25 at 00; wrapped to a byte they would be 7e and c1. The second
    // pixel shows that saving truncates: 0.5 x 255 = 127.5 gives 7f and 0.25 x 255 = 63.75 gives
    // 3f, where rounding would give 80 and 40.
    EXPECT_EQ(pillow, "ff00ffff7f3f00ff");
}

TEST(PictureFiles, SaveRefusesWhatItCannotWrite) {
    ImageBuffer image(2, 2, ImageBuffer::kFloat);
    EXPECT_EQ(image.saveFile(temporaryName(".unknownkind").c_str(), false), -1);
    EXPECT_EQ(image.saveFile(temporaryName(".jpg").c_str(), true), -1); // JPEG has no alpha
    // An image that was never given a size has no pixels to write, so even a known ending is
    // refused.
    ImageBuffer empty;
    EXPECT_EQ(empty.saveFile(temporaryName(".png").c_str(), false), -1);
}

TEST(PictureFiles, FailedSaveReportsAndKeepsTheOldFile) {
    const std::string path = temporaryName(".png");
    std::ofstream(path, std::ios::binary) << "the old picture";
    ImageBuffer image(256, 256, ImageBuffer::kFloat);
    // The encoded PNG has to be larger than the 4096 bytes allowed below, or the save would
    // succeed and nothing would be tested. A single flat colour of this size would compress to
    // less than that.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, RGBAColor{((x * 7919 + y * 104729) % 251) / 251.0f, (x ^ y) / 255.0f, 0.5f, 1.0f});
    // A file size limit makes the write fail half way, as a full disk does.
    struct rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    tiny.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const int result = image.saveFile(path.c_str(), false);
    // The limit and the handler are put back before the results are checked, so that a report the
    // test program writes to a file is not itself cut off.
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result, -1);
    // A save that wrote straight over its target would leave the start of a PNG here, or an empty
    // file.
    EXPECT_EQ(fileBytes(path), "the old picture");
    std::remove(path.c_str());
}

TEST(PictureFiles, KindsByContentThenName) {
    EXPECT_TRUE(canReadPictureFile((kFolder + "unknown.dat").c_str()));
    EXPECT_TRUE(canReadPictureFile("/nowhere/clip.MOV"));
    EXPECT_TRUE(canReadPictureFile("/nowhere/clip.Mov"));
    // The path does not exist, so only the ending can decide. Upper case and a leading capital are
    // accepted, but not just any mix of cases.
    EXPECT_FALSE(canReadPictureFile("/nowhere/clip.mOv"));
    EXPECT_TRUE(canReadPictureFile("/nowhere/picture.png")); // by name alone
    EXPECT_FALSE(canReadPictureFile("/nowhere/notes.txt"));
    EXPECT_EQ(knownPictureFormat(13), 13);
    EXPECT_EQ(knownPictureFormat(35), 35); // WebP, past the classic 35 codes
    EXPECT_EQ(knownPictureFormat(-1), -1);
    // A code outside the known ones gives -1, the same answer as for no format at all.
    EXPECT_EQ(knownPictureFormat(1000), -1);
}

// The picture's pixels as hex of the bytes the store holds, r, g, b, a.
std::string storedBytesHex(const ImageBuffer& image) {
    std::string hex;
    char text[3];
    const auto* bytes = static_cast<const uint8_t*>(image.pixelData());
    for (size_t i = 0; i < static_cast<size_t>(image.width()) * image.height() * 4; ++i) {
        std::snprintf(text, sizeof text, "%02x", bytes[i]);
        hex += text;
    }
    return hex;
}

TEST(PictureFiles, ByteLoadsHoldTheFilesBytes) {
    const auto table = references();
    const PictureLimits limits;
    for (const char* name : {"rgb.png", "rgba.png", "grey.png", "palette.png", "rgb.tif", "rgba.tif", "rgb.bmp",
                             "rgba.tga", "photo.jpg", "palette.bmp"}) {
        SCOPED_TRACE(name);
        const Reference& reference = table.at(name);
        // The float load of the same file serves as the standard for the alpha and transparency
        // flags, while the pixels are compared with the reference itself.
        const ImageBuffer floats((kFolder + name).c_str(), false);
        ImageBuffer image;
        ASSERT_EQ(image.loadFile((kFolder + name).c_str(), limits, ImageBuffer::kByte), 0);
        EXPECT_EQ(image.format(), ImageBuffer::kByte);
        ASSERT_EQ(image.width(), reference.width);
        ASSERT_EQ(image.height(), reference.height);
        EXPECT_EQ(image.hasAlpha(), floats.hasAlpha());
        EXPECT_EQ(image.hasTransparency(), floats.hasTransparency());
        // Compared without tolerance, since a byte load involves no conversion to float that could
        // round.
        EXPECT_EQ(storedBytesHex(image), reference.hex);
        const std::string bytes = fileBytes(kFolder + name);
        ImageBuffer fromMemory;
        ASSERT_EQ(fromMemory.loadMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits,
                                        ImageBuffer::kByte),
                  0);
        EXPECT_EQ(storedBytesHex(fromMemory), reference.hex);
    }
    // Deeper channels go through the float form and are stored by the byte store's rule.
    ImageBuffer deep;
    ASSERT_EQ(deep.loadFile((kFolder + "grey16.png").c_str(), limits, ImageBuffer::kByte), 0);
    const ImageBuffer deepFloats((kFolder + "grey16.png").c_str(), false);
    for (int i = 0; i < 8; ++i) {
        RGBAColor c;
        deepFloats.getPixel(i % 4, i / 4, c);
        // Four bytes a pixel put the red of pixel i at i * 4 and its alpha three further on: pixel
        // 5 is column 1, row 1, and starts at byte 20.
        EXPECT_EQ(static_cast<const uint8_t*>(deep.pixelData())[i * 4], colorChannelToByte(c.r)) << i;
        EXPECT_EQ(static_cast<const uint8_t*>(deep.pixelData())[i * 4 + 3], 255) << i;
    }
}

TEST(PictureFiles, ByteLoadsFillAHeldStoreOfTheSameSize) {
    const PictureLimits limits;
    ImageBuffer image;
    ASSERT_EQ(image.loadFile((kFolder + "rgb.png").c_str(), limits, ImageBuffer::kByte), 0);
    // Kept only to compare addresses; the later loads may free the block, so it must not be read
    // through.
    const void* block = image.pixelData();
    // Another picture of the same size lands in the same block, wholly replacing the first one's pixels.
    ASSERT_EQ(image.loadFile((kFolder + "rgba.png").c_str(), limits, ImageBuffer::kByte), 0);
    EXPECT_EQ(image.pixelData(), block);
    EXPECT_EQ(storedBytesHex(image), references().at("rgba.png").hex);
    EXPECT_TRUE(image.hasTransparency());
    // photo.jpg is 16 x 8 and so differs in size from the pictures before it. The load has to fit
    // the store to the new size and also drop the transparency left by rgba.png.
    ASSERT_EQ(image.loadFile((kFolder + "photo.jpg").c_str(), limits, ImageBuffer::kByte), 0);
    EXPECT_EQ(storedBytesHex(image), references().at("photo.jpg").hex);
    EXPECT_FALSE(image.hasTransparency());
    // A float load takes a float store of its own.
    ASSERT_EQ(image.loadFile((kFolder + "rgb.png").c_str(), limits), 0);
    EXPECT_EQ(image.format(), ImageBuffer::kFloat);
}

// A float load's channels are its byte load's read by the decoders' rule, bit for bit, whatever the width leaves
// over after whole groups of pixels; a second float load of the same size fills the held float store again.
TEST(PictureFiles, FloatLoadsAreTheByteLoadsWidenedAndFillAHeldFloatStore) {
    const PictureLimits limits;
    // The first picture is 37 wide, which leaves one pixel over after groups of four and five
    // after groups of eight or sixteen, so the end of a row is exercised as well.
    const std::string odd = temporaryName(".jpg"), sameSize = temporaryName(".jpg");
    {
        ImageBuffer picture(37, 23, ImageBuffer::kFloat);
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 37; ++x)
                picture.setPixel(x, y, RGBAColor{x / 37.0f, y / 23.0f, (x * y % 7) / 7.0f, 1.0f});
        ASSERT_EQ(picture.saveFile(odd.c_str(), false), 0);
        // Turning the picture over gives a second file of the same size with other pixels, so rows
        // left from the earlier load would be noticed.
        picture.flipVertical();
        ASSERT_EQ(picture.saveFile(sameSize.c_str(), false), 0);
    }
    ImageBuffer floats;
    const void* held = nullptr;
    // The order matters: sameSize has to come directly after odd, because only then does the image
    // already hold a float store of the right size.
    for (const std::string& path : {kFolder + "photo.jpg", kFolder + "rgb.png", odd, sameSize}) {
        SCOPED_TRACE(path);
        ImageBuffer bytes;
        ASSERT_EQ(bytes.loadFile(path.c_str(), limits, ImageBuffer::kByte), 0);
        ASSERT_EQ(floats.loadFile(path.c_str(), limits), 0);
        ASSERT_EQ(floats.format(), ImageBuffer::kFloat);
        ASSERT_EQ(floats.width(), bytes.width());
        ASSERT_EQ(floats.height(), bytes.height());
        const auto* in = static_cast<const uint8_t*>(bytes.pixelData());
        const auto* out = static_cast<const RGBAColor*>(floats.pixelData());
        for (size_t i = 0; i < static_cast<size_t>(bytes.width()) * bytes.height(); ++i) {
            const RGBAColor expected = decodedColor(in + 4 * i);
            // Compares the bits and not the values, so a difference in the last place of a float
            // fails too.
            ASSERT_EQ(std::memcmp(&out[i], &expected, sizeof expected), 0) << "pixel " << i;
        }
        if (path == sameSize) {
            EXPECT_EQ(floats.pixelData(), held);
        }
        // Remembers the block across iterations, which works because floats is declared outside
        // the loop and keeps its store between loads.
        held = floats.pixelData();
    }
    for (const std::string& path : {odd, sameSize}) std::remove(path.c_str());
}

TEST(PictureFiles, ByteLoadFailuresLeaveTheImageEmpty) {
    const PictureLimits limits;
    const std::string png = fileBytes(kFolder + "rgb.png");
    const std::string jpeg = fileBytes(kFolder + "photo.jpg");
    const auto* pngBytes = reinterpret_cast<const uint8_t*>(png.data());
    const auto* jpegBytes = reinterpret_cast<const uint8_t*>(jpeg.data());
    struct Case {
        const char* what;
        const uint8_t* bytes;
        size_t size;
    };
    // The end chunk of a PNG takes 12 bytes, so cutting 20 also removes eight bytes from the chunk
    // before it. The header stays whole, and the damage appears only after decoding has begun.
    for (const Case& bad :
         {Case{"png cut in its header", pngBytes, 40}, Case{"png cut in its data", pngBytes, png.size() - 20},
          Case{"jpeg cut short", jpegBytes, jpeg.size() - 200}}) {
        SCOPED_TRACE(bad.what);
        ImageBuffer image;
        // A good picture is loaded first, so a failing decode has a store that it may already have
        // partly overwritten. That store must be given up, not left with a mixture of two
        // pictures.
        ASSERT_EQ(image.loadFile((kFolder + "rgb.png").c_str(), limits, ImageBuffer::kByte), 0);
        EXPECT_EQ(image.loadMemory(bad.bytes, bad.size, limits, ImageBuffer::kByte), -1);
        EXPECT_EQ(image.pixelData(), nullptr);
        EXPECT_EQ(image.width(), -1);
    }
    for (const char* name : {"huge-60000.png", "huge-12000.jpg", "cut-with-end.jpg"}) {
        ImageBuffer image;
        clearLastErrorText();
        EXPECT_EQ(image.loadFile((kHostile + name).c_str(), limits, ImageBuffer::kByte), -1) << name;
        EXPECT_EQ(image.pixelData(), nullptr) << name;
    }
    PictureLimits small;
    // Smaller than the longer side of rgb.png, which shows that byte loads obey the limits as
    // float loads do.
    small.largestSide = 4;
    ImageBuffer image;
    clearLastErrorText();
    EXPECT_EQ(image.loadFile((kFolder + "rgb.png").c_str(), small, ImageBuffer::kByte), -1);
    EXPECT_TRUE(refusedForItsSize()) << lastErrorText();
}

TEST(PictureFiles, GreyJpegByteLoadsSpreadTheGreyOverRedGreenAndBlue) {
    const std::string ppm = temporaryName(".ppm"), jpeg = temporaryName(".jpg");
    {
        // The braces close the stream, so the whole picture is on disk before cjpeg reads it.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n16 8\n255\n";
        // The channels differ from one another, so the grey is a real mixture. With i up to 127, i
        // * 2 stays at or below 254 and 255 - i at or above 128, so no value leaves the range of a
        // byte.
        for (int i = 0; i < 16 * 8; ++i)
            out << static_cast<char>(i * 2) << static_cast<char>(i) << static_cast<char>(255 - i);
    }
    commandOutput("cjpeg -grayscale -outfile '" + jpeg + "' '" + ppm + "' 2>/dev/null");
    std::remove(ppm.c_str());
    if (fileBytes(jpeg).empty()) GTEST_SKIP() << "cjpeg is not installed";
    const ImageBuffer floats(jpeg.c_str(), false);
    ImageBuffer bytes;
    ASSERT_EQ(bytes.loadFile(jpeg.c_str(), PictureLimits(), ImageBuffer::kByte), 0);
    std::remove(jpeg.c_str());
    ASSERT_EQ(bytes.width(), 16);
    ASSERT_EQ(floats.width(), 16);
    const auto* stored = static_cast<const uint8_t*>(bytes.pixelData());
    for (int i = 0; i < 16 * 8; ++i) {
        RGBAColor c;
        floats.getPixel(i % 16, i / 16, c);
        EXPECT_EQ(stored[i * 4], colorChannelToByte(c.r)) << i;
        // The file has one grey sample a pixel, and a byte load must write it to the three colour
        // channels alike.
        EXPECT_EQ(stored[i * 4 + 1], stored[i * 4]) << i;
        EXPECT_EQ(stored[i * 4 + 2], stored[i * 4]) << i;
        EXPECT_EQ(stored[i * 4 + 3], 255) << i;
    }
}

namespace {

// rgb.tga's pixels again as a run-length Targa: a run of the first two pixels, then the rest as they are.
std::string runLengthTarga() {
    const std::string plain = fileBytes(kFolder + "rgb.tga");
    // The sizes must match rgb.tga: 5 x 3 pixels of three bytes, 45 in all, straight after an
    // 18-byte header with nothing in between.
    const size_t pixels = 5 * 3, pixelBytes = 3, start = 18;
    std::string packed = plain.substr(0, start);
    // Byte 2 of a Targa header is the image type, and 10 means run-length coded true colour. The
    // rest of the header holds for both forms.
    packed[2] = 10;
    const std::string data = plain.substr(start, pixels * pixelBytes);
    const bool firstTwoSame = data.substr(0, 3) == data.substr(3, 3);
    size_t at = 0;
    if (firstTwoSame) {
        // The top bit of a packet's first byte marks a run and the low seven bits hold the count
        // less one, so 0x81 repeats the one pixel after it twice.
        packed += char(0x81) + data.substr(0, 3);
        at = 2;
    }
    // A packet without the top bit holds plain pixels, again counted less one: after the run it is
    // 15 - 2 - 1 = 12 for 13 pixels, and without a run 14 for 15. It runs on past row ends, so the
    // decoder has to carry it over.
    packed += char(pixels - at - 1) + data.substr(at * pixelBytes);
    return packed;
}

} // namespace

TEST(PictureFiles, TargaCutInsideItsPixelsIsNoPicture) {
    // FreeImage would decode such a file with the pixels it lacks left as it found them in memory.
    const ImageBuffer plain((kFolder + "rgb.tga").c_str(), false);
    // runLengthTarga relies on this size, so a changed fixture stops the test here.
    ASSERT_EQ(plain.width(), 5);
    const std::string packed = runLengthTarga();
    const std::string path = temporaryName(".tga");
    std::ofstream(path, std::ios::binary) << packed;
    // The complete packed file must load correctly first. Only then do the failures below come
    // from the cutting and not from a badly built packet.
    ImageBuffer whole(path.c_str(), false);
    EXPECT_EQ(imageHex(whole), imageHex(plain));
    std::remove(path.c_str());
    const std::string uncompressed = fileBytes(kFolder + "rgb.tga");
    for (const std::string* file : {&packed, &uncompressed}) {
        // Starts with the header alone and goes up a byte at a time. The second bound matters for
        // the uncompressed file: at 18 + 45 = 63 bytes its pixels are complete, even if more data
        // follows them.
        for (size_t size = 18; size < file->size() && size < 18 + 45; ++size) {
            const std::string cut = file->substr(0, size);
            SCOPED_TRACE(std::to_string(file == &packed) + " cut to " + std::to_string(size));
            const auto* bytes = reinterpret_cast<const uint8_t*>(cut.data());
            ImageBuffer image;
            EXPECT_EQ(image.loadMemory(bytes, cut.size()), -1);
            EXPECT_EQ(image.pixelData(), nullptr);
            const std::string cutPath = temporaryName(".tga");
            std::ofstream(cutPath, std::ios::binary) << cut;
            EXPECT_EQ(image.loadFile(cutPath.c_str()), -1);
            EXPECT_EQ(pictureFormatOfFile(cutPath.c_str()), -1);
            std::remove(cutPath.c_str());
        }
    }
}

TEST(PictureFiles, BottomFirstLoadsAreTheTopFirstLoadsTurnedOver) {
    // Every decoder takes the row order from the block: JPEG and PNG through their libraries, the rest (and
    // 16-bit PNG) through FreeImage; in floats and in bytes, the hostile pictures among them.
    std::vector<std::string> paths;
    for (const char* name : {"photo.jpg", "rgb.png", "rgba.png", "grey.png", "grey16.png", "palette.png", "palette.bmp",
                             "rgb.bmp", "rgb.tga", "rgba.tga", "rgb.tif", "rgba.tif"})
        paths.push_back(kFolder + name);
    // Takes whatever the folder holds, so a hostile picture added later is covered without a
    // change here.
    for (const auto& entry : std::filesystem::directory_iterator(kFolder + "hostile"))
        paths.push_back(entry.path().string());
    const PictureLimits limits;
    int loaded = 0;
    for (const std::string& path : paths)
        for (const int format : {ImageBuffer::kFloat, ImageBuffer::kByte}) {
            SCOPED_TRACE(path + (format == ImageBuffer::kByte ? " in bytes" : " in floats"));
            ImageBuffer topFirst, bottomFirst;
            const int top = topFirst.loadFile(path.c_str(), limits, format);
            const int bottom =
                bottomFirst.loadFile(path.c_str(), limits, format, ImageBuffer::LoadedRows::kBottomFirst);
            // Both row orders must agree on failure too: a damaged picture may not load one way
            // and be refused the other.
            ASSERT_EQ(bottom, top);
            if (top != 0) continue;
            ++loaded;
            ASSERT_EQ(bottomFirst.width(), topFirst.width());
            ASSERT_EQ(bottomFirst.height(), topFirst.height());
            topFirst.flipVertical();
            const size_t bytes = static_cast<size_t>(topFirst.width()) * topFirst.height() *
                                 (format == ImageBuffer::kByte ? 4 : sizeof(RGBAColor));
            EXPECT_EQ(std::memcmp(bottomFirst.pixelData(), topFirst.pixelData(), bytes), 0);
        }
    // The twelve named fixtures in two formats make 24 loads. Without this count the test would
    // pass if both orders failed for every file.
    EXPECT_GE(loaded, 24);
}
