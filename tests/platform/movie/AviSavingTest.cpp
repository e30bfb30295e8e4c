// A movie is saved as every file is: truthfully (a failure while finishing it is reported), through symbolic
// links to the file they name, with the mode of the file it replaces or of a new file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/movie/AviWriter.h"

namespace fs = std::filesystem;

namespace {

// Checks what a saved movie does to the file system: which file is replaced, with what mode, and
// what is left after a failure. Each test works in its own temporary folder, writes a short movie
// through the AVI functions and closes it, and the result of the close tells whether saving
// worked. Lack of disk space is imitated by a file size limit on the whole process. The tests also
// change the umask, another process-wide setting, so they rely on not running in parallel threads.
class MovieFolder {
public:
    MovieFolder() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/kinemora-avi-save-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~MovieFolder() { fs::remove_all(path_); }
    std::string file(const char* name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }
    // Counts direct children only. A temporary file left beside a saved movie would make this 2
    // instead of 1.
    int entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
    }

private:
    std::string path_;
};

constexpr int frameWidth = 32;
constexpr int frameHeight = 16;
// 32 * 16 * 3 = 1536 bytes. A row takes 96 bytes, already a multiple of four, so no row padding is
// needed.
constexpr int frameBytes = frameWidth * frameHeight * 3;
constexpr int headerBytes = 8192 + 12; // headers and the frame list's head, before the first frame

// Opens a movie at `path` and writes `frames` uncompressed frames; the caller closes it.
AviWriter* movieWithFrames(const std::string& path, int frames) {
    AviWriter* writer = AviWriter::open(path.c_str(), 1000);
    if (!writer) return nullptr;
    AVISTREAMINFOA info;
    info.fccType = streamtypeVIDEO;
    info.dwRate = 25;
    // A BITMAPINFOHEADER written by hand: header size, width, height, planes and bits per pixel.
    // Its fields are little-endian and each value here is below 256, so setting the lowest byte is
    // enough.
    std::vector<BYTE> format(40, 0);
    format[0] = 40;
    format[4] = frameWidth;
    format[8] = frameHeight;
    format[12] = 1;
    format[14] = 24;
    std::vector<BYTE> frame(frameBytes, 0x80);
    // If setup fails, the writer is still returned open, so the caller can close it in either
    // case.
    if (AVIFileCreateStream(writer->file, &writer->videoStream, &info) != AVIERR_OK ||
        AVIStreamSetFormat(writer->videoStream, 0, format.data(), static_cast<LONG>(format.size())) != AVIERR_OK)
        return writer;
    for (int i = 0; i < frames; ++i)
        AVIStreamWrite(writer->videoStream, i, 1, frame.data(), frameBytes, AVIIF_KEYFRAME, nullptr, nullptr);
    return writer;
}

// A file that cannot be opened reads as an empty string, so comparing with the old text also
// catches a file that has gone.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A failed stat
// gives 0, which matches none of the expected modes.
mode_t modeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Lets files of this process grow only to `limit` bytes while it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Growing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with an error instead, so this comes before the limit is
        // lowered.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse: the limit is lifted before the signal gets its old
    // handling back.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_;
    void (*previous_)(int);
};

} // namespace

TEST(AviSaving, AFailureWhileFinishingIndexAndHeadersIsReported) {
    MovieFolder folder;
    const std::string path = folder.file("full.avi");
    // The temporary stream closes at the end of the statement, so the old content is on disk
    // before the movie is opened.
    std::ofstream(path) << "old movie";
    AviWriter* writer = movieWithFrames(path, 10);
    ASSERT_NE(writer, nullptr);
    HRESULT closed;
    {
        // Every frame is on disk; the index behind them no longer fits.
        FileSizeLimit full(headerBytes + 10 * (8 + frameBytes));
        // The limit is 8204 + 10 * (8 + 1536) = 23644 bytes, where 8 is each frame's chunk header.
        // It ends with this block, so the checks below run without it.
        closed = AviWriter::close(writer);
    }
    EXPECT_EQ(closed, AVIERR_FILEWRITE);
    EXPECT_EQ(contentOf(path), "old movie") << "a movie that could not be finished replaces nothing";
    EXPECT_EQ(folder.entries(), 1) << "no temporary file stays behind";
    // A failed close must still give up its use of the library.
    EXPECT_EQ(aviLibraryUsers(), 0);
}

TEST(AviSaving, TheLastReleaseOfTheFileReportsTheFailure) {
    MovieFolder folder;
    PAVIFILE file = nullptr;
    ASSERT_EQ(AVIFileOpenA(&file, folder.file("released.avi").c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
    FileSizeLimit full(100); // not even the headers fit
    // The release normally returns the number of references left. When the last one cannot finish
    // the file, the error code comes back in its place, hence the cast.
    EXPECT_EQ(AVIFileRelease(file), static_cast<DWORD>(AVIERR_FILEWRITE));
    EXPECT_FALSE(fs::exists(folder.file("released.avi")));
}

TEST(AviSaving, ANewMovieGetsTheUmaskModeAndAReplacedOneKeepsItsMode) {
    MovieFolder folder;
    // umask returns the previous mask, which is put back later. New files start from 0666: mask
    // 022 leaves 0644 and mask 027 leaves 0640.
    const mode_t savedMask = ::umask(022);
    const std::string fresh = folder.file("new.avi");
    ASSERT_EQ(AviWriter::close(movieWithFrames(fresh, 2)), 0);
    EXPECT_EQ(modeOf(fresh), 0644u);
    ::umask(027);
    const std::string fresh2 = folder.file("new2.avi");
    ASSERT_EQ(AviWriter::close(movieWithFrames(fresh2, 2)), 0);
    EXPECT_EQ(modeOf(fresh2), 0640u);
    ::umask(savedMask);

    const std::string replaced = folder.file("replaced.avi");
    std::ofstream(replaced) << "old";
    ::chmod(replaced.c_str(), 0664);
    // Closing a null writer gives an error, so a movie that could not be opened fails here too.
    ASSERT_EQ(AviWriter::close(movieWithFrames(replaced, 2)), 0);
    EXPECT_EQ(modeOf(replaced), 0664u);
    // The old file held three bytes, so a size above the headers proves that the movie took its
    // place.
    EXPECT_GT(fs::file_size(replaced), static_cast<uintmax_t>(headerBytes));
}

TEST(AviSaving, AMovieSavedOverASymbolicLinkReplacesTheFileItNames) {
    MovieFolder folder;
    fs::create_directory(folder.file("real"));
    const std::string real = folder.file("real/movie.avi");
    std::ofstream(real) << "old";
    // A relative target is resolved from the link's own folder, not from the current directory of
    // the process.
    fs::create_symlink("real/movie.avi", folder.file("link.avi"));
    ASSERT_EQ(AviWriter::close(movieWithFrames(folder.file("link.avi"), 2)), 0);
    EXPECT_TRUE(fs::is_symlink(folder.file("link.avi")));
    EXPECT_GT(fs::file_size(real), static_cast<uintmax_t>(headerBytes));

    // A dangling link is followed as opening it for writing would: the file it names is created.
    fs::create_symlink("real/later.avi", folder.file("dangling.avi"));
    ASSERT_EQ(AviWriter::close(movieWithFrames(folder.file("dangling.avi"), 1)), 0);
    EXPECT_TRUE(fs::is_symlink(folder.file("dangling.avi")));
    EXPECT_TRUE(fs::is_regular_file(folder.file("real/later.avi")));
}

TEST(AviSaving, ALinkPlantedInASharedStickyFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the link to another user";
    MovieFolder folder;
    const std::string shared = folder.file("shared");
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string victim = folder.file("victim.avi");
    std::ofstream(victim) << "not yours";
    const std::string planted = shared + "/movie.avi";
    fs::create_symlink(victim, planted);
    // lchown changes the link itself; chown would follow it and change the file it names. The link
    // now belongs to neither root nor the folder's owner.
    ASSERT_EQ(::lchown(planted.c_str(), 4242, 4242), 0);
    // The refusal comes at open, before any frame is written.
    EXPECT_EQ(AviWriter::open(planted.c_str(), 1000), nullptr);
    EXPECT_EQ(contentOf(victim), "not yours");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(aviLibraryUsers(), 0);
}
