// Tests of AviWriter: missing folder gives null and creates nothing; close of null and of a handle without streams.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/movie/AviWriter.h"

namespace fs = std::filesystem;

namespace {

// Checks the writer from opening to closing, and the AVI functions beneath it. Movies are written
// into a temporary folder, then looked at through the file system or read back by ffprobe and
// ffmpeg where ffprobe is installed. The usual order of calls is open, create a stream, set its
// format, write frames and close; the last test breaks that order on purpose and expects a
// particular error for each step. The count of library users shows whether opens and closes
// balance.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/kinemora-avi-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string path() const { return path_; }

private:
    std::string path_;
};

// A 40-byte BITMAPINFOHEADER for uncompressed bottom-up frames.
std::vector<BYTE> bitmapHeader(int32_t width, int32_t height, WORD bits) {
    std::vector<BYTE> h(40, 0);
    // Stores a value lowest byte first whatever the host's byte order: 1536, or 0x600, becomes 00
    // 06 00 00.
    const auto put32 = [&h](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    h[12] = 1;
    h[14] = static_cast<BYTE>(bits);
    // The picture size in bytes: 32 * 16 * 24 / 8 = 1536. No row padding is added, so rows should
    // already fill a multiple of four bytes.
    put32(20, static_cast<uint32_t>(width * height * bits / 8));
    return h;
}

// Returns what the command prints to standard output. The exit status is lost, so callers judge by
// the text and add 2>&1 when they need error messages.
std::string run(const std::string& command) {
    std::string out;
    // pclose is the deleter, so each return path closes the pipe and waits for the command to end.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) out += buffer.data();
    return out;
}

// ASSERT macros need a function that returns void, and a failed one leaves just this helper; the
// calling test goes on.
void writeMovie(const std::string& path, int frames, WORD bits) {
    const int32_t options[5] = {1, 2, 3, 4, 5};
    AviWriter* writer = AviWriter::open(path.c_str(), 1000, options);
    ASSERT_NE(writer, nullptr);
    // Reading back the last option shows that all five places of the array arrive.
    EXPECT_EQ(writer->options[4], 5);
    EXPECT_EQ(writer->rate, 1000);
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    // Rate over scale gives the frame rate: 25 / 1, which ffprobe later reports as 25/1.
    info.dwRate = 25;
    info.rcFrame.right = 32;
    info.rcFrame.bottom = 16;
    ASSERT_EQ(AVIFileCreateStream(writer->file, &writer->videoStream, &info), AVIERR_OK);
    const std::vector<BYTE> format = bitmapHeader(32, 16, bits);
    ASSERT_EQ(AVIStreamSetFormat(writer->videoStream, 0, format.data(), static_cast<LONG>(format.size())), AVIERR_OK);
    // 1536 bytes a frame at 24 bits and 2048 at 32.
    std::vector<BYTE> frame(32 * 16 * bits / 8);
    for (int i = 0; i < frames; ++i) {
        // Each frame gets its own grey level: 0, 40, 80, 120 and 160 for five frames. The value
        // fits a byte up to i = 6.
        std::fill(frame.begin(), frame.end(), static_cast<BYTE>(i * 40));
        ASSERT_EQ(AVIStreamWrite(writer->videoStream, i, 1, frame.data(), static_cast<LONG>(frame.size()),
                                 AVIIF_KEYFRAME, nullptr, nullptr),
                  AVIERR_OK);
    }
    EXPECT_EQ(AviWriter::close(writer), 0);
}

} // namespace

TEST(AviWriter, MissingFolderGivesNullAndCreatesNothing) {
    TempFolder folder;
    const int usersBefore = aviLibraryUsers();
    EXPECT_EQ(AviWriter::open((folder.path() + "/missing/movie.avi").c_str(), 1000), nullptr);
    // A failed open has to give back its use of the library, because there is no handle to close.
    EXPECT_EQ(aviLibraryUsers(), usersBefore);
    EXPECT_FALSE(fs::exists(folder.path() + "/missing"));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(AviWriter, CloseOfNullAndOfAHandleWithoutStreams) {
    // Null is reported as a bad handle and not ignored, so a failed open passed straight to close
    // shows up as an error.
    EXPECT_EQ(AviWriter::close(nullptr), AVIERR_BADHANDLE);
    TempFolder folder;
    const std::string path = folder.path() + "/empty.avi";
    AviWriter* writer = AviWriter::open(path.c_str(), 1000);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(aviLibraryUsers(), 1);
    EXPECT_EQ(AviWriter::close(writer), 0);
    EXPECT_EQ(aviLibraryUsers(), 0);
    // Closing without any stream still produces a file.
    EXPECT_TRUE(fs::exists(path));
    // Only the movie itself is left, no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(AviWriter, UncompressedFramesReadBackWithFfprobe) {
    // "command -v" prints the program's path, or nothing if the shell cannot find it.
    if (run("command -v ffprobe").empty()) GTEST_SKIP() << "ffprobe is not installed";
    TempFolder folder;
    for (const WORD bits : {WORD(24), WORD(32)}) {
        const std::string path = folder.path() + "/frames" + std::to_string(bits) + ".avi";
        writeMovie(path, 5, bits);
        const std::string probe = run(
            "ffprobe -v error -count_frames -show_entries stream=codec_name,width,height,nb_read_frames,r_frame_rate "
            "-of default=noprint_wrappers=1 '" +
            path + "' 2>&1");
        EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
        EXPECT_NE(probe.find("width=32"), std::string::npos) << probe;
        EXPECT_NE(probe.find("height=16"), std::string::npos) << probe;
        EXPECT_NE(probe.find("r_frame_rate=25/1"), std::string::npos) << probe;
        EXPECT_NE(probe.find("nb_read_frames=5"), std::string::npos) << probe;
        // Decoding every frame finds no damage.
        EXPECT_EQ(run("ffmpeg -v error -i '" + path + "' -f null - 2>&1"), "");
    }
}

TEST(AviWriter, ExistingFileIsReplacedOnlyWhenTheMovieIsDone) {
    TempFolder folder;
    const std::string path = folder.path() + "/movie.avi";
    std::ofstream(path) << "old movie";
    AviWriter* writer = AviWriter::open(path.c_str(), 1000);
    ASSERT_NE(writer, nullptr);
    // Read while the writer is still open: the path must keep the old content until close.
    std::ifstream before(path);
    std::string text((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "old movie");
    AviWriter::close(writer);
    // The old text has 9 bytes, so a size above 8192 can only come from the new movie.
    EXPECT_GT(fs::file_size(path), 8192u);
}

TEST(AviWriter, StreamRulesAreChecked) {
    TempFolder folder;
    PAVIFILE file = nullptr;
    ASSERT_EQ(AVIFileOpenA(&file, (folder.path() + "/rules.avi").c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    PAVISTREAM stream = nullptr;
    EXPECT_EQ(AVIFileCreateStream(file, &stream, &info), AVIERR_BADPARAM); // no rate
    // Setting the rate is the sole change, so the missing rate was the reason for the refusal.
    info.dwRate = 30;
    ASSERT_EQ(AVIFileCreateStream(file, &stream, &info), AVIERR_OK);
    const BYTE frame[4] = {};
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, frame, 4, 0, nullptr, nullptr), AVIERR_BADFORMAT); // no format yet
    const BYTE shortFormat[10] = {};
    // Ten bytes are fewer than the 40 of a BITMAPINFOHEADER. The oversized format below gets a
    // different error, BADPARAM.
    EXPECT_EQ(AVIStreamSetFormat(stream, 0, shortFormat, sizeof shortFormat), AVIERR_BADFORMAT);
    std::vector<BYTE> huge(4096);
    EXPECT_EQ(AVIStreamSetFormat(stream, 0, huge.data(), static_cast<LONG>(huge.size())), AVIERR_BADPARAM);
    const std::vector<BYTE> format = bitmapHeader(2, 1, 32);
    ASSERT_EQ(AVIStreamSetFormat(stream, 0, format.data(), 40), AVIERR_OK);
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, nullptr, 4, 0, nullptr, nullptr), AVIERR_BADPARAM);
    // Starts at -1, so the 4 checked below must have been written by the call.
    LONG written = -1;
    EXPECT_EQ(AVIStreamWrite(stream, 0, 1, frame, 4, AVIIF_KEYFRAME, nullptr, &written), AVIERR_OK);
    EXPECT_EQ(written, 4);
    PAVISTREAM late = nullptr;
    EXPECT_EQ(AVIFileCreateStream(file, &late, &info), AVIERR_UNSUPPORTED); // frames already written
    EXPECT_EQ(AVIFileRelease(file), 1u);                                    // the stream still holds the file
    // The stream outlives the caller's own file reference, and its release leaves no reference
    // behind.
    EXPECT_EQ(AVIStreamRelease(stream), 0u);
}
