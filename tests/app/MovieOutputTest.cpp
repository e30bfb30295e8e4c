// Render Movie into a QuickTime movie as the program wires it: the Save dialog's movie kind, the compression
// dialog, the frames held against the engine's own render as FFmpeg decodes them, the depth deciding the alpha of
// the render and of the panel; and every road that must leave an old movie whole and no temporary file behind.
#include "tests/app/RenderOutputFixture.h"

#include "app/AppRenderOutput.h"
#include "panels/output/MovieCompressionDialog.h"
#include "panels/output/MovieOutput.h"
#include "platform/movie/MovieWriter.h"
#include "tests/support/CommandOutput.h"
#include "render/RenderItemUnit.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovSlider.h"

#include <cmath>
#include <deque>

namespace {

using namespace renderoutputtest;

// The user at the compression dialog: each time it opens, the next act runs on it, then Return (OK) or Escape.
class CompressionDialogScript {
public:
    // An empty act leaves the dialog as it opened; ok set to false closes it with Escape.
    struct Answer {
        std::function<void(MovieCompressionDialog&)> act;
        bool ok = true;
    };
    // The hook is called without arguments and finds its script through current(), so only one
    // script can be in use at a time.
    CompressionDialogScript() {
        current() = this;
        ovSetModalStartHook(&atModalStart);
    }
    ~CompressionDialogScript() {
        ovSetModalStartHook(nullptr);
        current() = nullptr;
    }
    // The application sets its own hook as it starts: each answer puts the script's back.
    void answer(std::function<void(MovieCompressionDialog&)> act, bool ok = true) {
        ovSetModalStartHook(&atModalStart);
        answers.push_back({std::move(act), ok});
    }
    // Takes the item's id and not its place in the menu, because choose() wants an index and the
    // order of the items may differ from their ids.
    static std::function<void(MovieCompressionDialog&)> codec(int item) {
        return [item](MovieCompressionDialog& d) { d.codecMenu()->choose(d.codecMenu()->indexOfId(item)); };
    }
    // Used up from the front, one for each dialog that opens.
    std::deque<Answer> answers;
    int opened = 0;
    // The settings as the last dialog opened, before its act changed anything.
    MovieSettings shown;

private:
    static CompressionDialogScript*& current() {
        static CompressionDialogScript* script = nullptr;
        return script;
    }
    // The hook runs for other modal windows too and must leave those alone. The keyboard focus may
    // be on the dialog itself or on a control directly inside it, so the parent is tried as well.
    static void atModalStart() {
        CompressionDialogScript* script = current();
        ovWindow* focused = ovFocusedWindow();
        auto* dialog = dynamic_cast<MovieCompressionDialog*>(focused);
        if (dialog == nullptr && focused != nullptr) dialog = dynamic_cast<MovieCompressionDialog*>(focused->parent());
        if (script == nullptr || dialog == nullptr) return;
        ++script->opened;
        script->shown = dialog->settings();
        // With no answers left, the default one applies: nothing is changed and Return is pressed,
        // so a dialog that was not expected still closes and shows up in the count.
        Answer answer;
        if (!script->answers.empty()) {
            answer = std::move(script->answers.front());
            script->answers.pop_front();
        }
        if (answer.act) answer.act(*dialog);
        // Posted and not sent: the key waits in the queue until the modal loop runs, after this
        // hook has returned.
        PostMessageA(dialog->nativeHandle(), WM_KEYDOWN, answer.ok ? VK_RETURN : VK_ESCAPE, 0);
    }
};

constexpr int kAnimationItem = 1;
// Ids in the codec menu, as codec() looks them up.
constexpr int kPngItem = 2;
constexpr int kJpegItem = 3;

// Binary, so that the comparison covers the bytes as they are on disk. A file that can't be opened
// gives an empty string.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class MovieOutputTest : public RenderOutputTest {
protected:
    void SetUp() override {
        RenderOutputTest::SetUp();
        // A skip in the base class returns only from its own SetUp. Without this check the code
        // below would go on with a fixture that isn't set up.
        if (IsSkipped()) return;
        if (!MovieWriter::isAvailable()) GTEST_SKIP() << "FFmpeg's encoders are missing";
        fs::create_directories(folder / "out");
    }
    std::string probe(const fs::path& movie, const std::string& entries) {
        // With -count_frames ffprobe decodes the stream, so nb_read_frames is the number of frames
        // that can really be read and not what the header claims. The path stands in single quotes
        // for the shell and must hold none itself.
        return commandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=" + entries +
                             " -of default=noprint_wrappers=1 '" + movie.string() + "'");
    }
    // Frame k of the movie as ffmpeg decodes it, read back as the program reads a PNG file.
    std::unique_ptr<ImageBuffer> movieFrame(const fs::path& movie, int k) {
        // Written beside the "out" folder and not into it, so a decoded frame is never among the
        // files expected there.
        const fs::path png = folder / ("decoded-" + std::to_string(k) + ".png");
        // The filter counts frames from 0. The comma inside eq() needs its backslash, since a bare
        // comma would end the filter.
        commandOutput("ffmpeg -v error -y -i '" + movie.string() + "' -vf 'select=eq(n\\," + std::to_string(k) +
                      ")' -frames:v 1 -pix_fmt rgba '" + png.string() + "'");
        // A frame past the end of the movie leaves no file, and the caller gets null to assert on.
        if (!fs::exists(png)) return nullptr;
        return std::make_unique<ImageBuffer>(png.c_str(), false);
    }
    std::vector<std::string> outFiles() { return writtenFiles(); }

    CompressionDialogScript compression;
};

TEST_F(MovieOutputTest, AnAnimationMovieHoldsEveryFrameOfTheRangeAsTheEngineRendersIt) {
    compression.answer({});
    renderMovie(4, 6, (folder / "out" / "clip.mov").string(), "Quicktime");
    ASSERT_EQ(compression.opened, 1);
    // The dialog opened on the defaults: Animation, alpha, the scene's rate.
    EXPECT_EQ(compression.shown.codec, MovieSettings::kAnimation);
    EXPECT_EQ(compression.shown.depth, 32);
    EXPECT_DOUBLE_EQ(compression.shown.framesPerSecond, app.trackManager().framesPerSecond());
    // The message after << is evaluated only when the check fails, which is when there is a first
    // alert to show.
    EXPECT_TRUE(dialogs.alerts().empty()) << dialogs.alerts()[0];
    ASSERT_EQ(outFiles(), (std::vector<std::string>{"clip.mov"}));
    const fs::path movie = folder / "out" / "clip.mov";
    // The time base is a hundredth of a frame: 30 frames per second give 1/3000. The range 4 to 6
    // includes both ends, hence 3 frames.
    EXPECT_EQ(probe(movie, "codec_name,pix_fmt,time_base,nb_read_frames"),
              "codec_name=qtrle\npix_fmt=argb\ntime_base=1/3000\nnb_read_frames=3\n");
    for (int k = 0; k < 3; ++k) {
        std::unique_ptr<ImageBuffer> decoded = movieFrame(movie, k);
        // The movie counts from 0 and the scene from the start of the range, so movie frame 0 is
        // scene frame 4.
        std::unique_ptr<ImageBuffer> engine = engineFile(4 + k);
        ASSERT_NE(decoded, nullptr);
        ASSERT_NE(engine, nullptr);
        // The Animation codec is lossless, so not one pixel may differ.
        EXPECT_EQ(differingPixels(*decoded, *engine), 0) << "frame " << k;
    }
    EXPECT_EQ(app.renderOutput().movieEndBeepCount(), 1);
    EXPECT_TRUE(app.renderWindows().empty());
    EXPECT_FALSE(outputPanel()->rendering());
}

TEST_F(MovieOutputTest, ThePhotoJpegCodecAndARateTypedInTheDialogReachTheMovie) {
    // The codec is chosen first and the rate typed after it, on the same open dialog; the Return
    // that follows accepts both.
    compression.answer([](MovieCompressionDialog& d) {
        CompressionDialogScript::codec(kJpegItem)(d);
        d.frameRateField()->setDouble(29.97);
    });
    renderMovie(1, 2, (folder / "out" / "photo.mov").string(), "Quicktime");
    const fs::path movie = folder / "out" / "photo.mov";
    // At 29.97 frames per second the time base is 1/2997 and a frame lasts 100 ticks, so two
    // frames last 200.
    EXPECT_EQ(probe(movie, "codec_name,time_base,duration_ts,nb_read_frames"),
              "codec_name=mjpeg\ntime_base=1/2997\nduration_ts=200\nnb_read_frames=2\n");
    // Photo JPEG has no alpha: the render is made without it, and the panel's box says so.
    EXPECT_TRUE(app.sceneManager().renderSettings().noAlphaMask);
    std::unique_ptr<ImageBuffer> decoded = movieFrame(movie, 1);
    std::unique_ptr<ImageBuffer> engine = engineFile(2);
    ASSERT_NE(decoded, nullptr);
    // JPEG is lossy, so the frames are compared by their mean squared error over red, green and
    // blue. Alpha is left out because the movie has none.
    double sum = 0;
    for (int y = 0; y < engine->height(); ++y)
        for (int x = 0; x < engine->width(); ++x) {
            RGBAColor a, b;
            decoded->getPixel(x, y, a);
            engine->getPixel(x, y, b);
            sum += (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
        }
    const double mse = sum / (3.0 * engine->width() * engine->height());
    // The signal to noise ratio in decibels for channels that reach 1.0. A limit of 38 allows a
    // mean squared error of about 0.00016, roughly 3 steps of 255 in a channel. The lower bound on
    // the error keeps identical frames from dividing by zero; they come out at 120.
    EXPECT_GE(10.0 * std::log10(1.0 / std::max(mse, 1e-12)), 38.0);
}

TEST_F(MovieOutputTest, WithAlphaOffTheDialogOpensAt24AndChoosing32ChecksTheBox) {
    app.frameManager()->togglePanelSimple(kinds::kOutput);
    VellOutputPanel* panel = outputPanel();
    panel->selectionChanged(0);
    // Changed in the settings and then brought to the panel by updateControls(). The assertion
    // makes sure that the box starts unchecked, so that finding it checked later means something.
    app.sceneManager().renderSettings().noAlphaMask = true;
    panel->updateControls();
    ASSERT_FALSE(panel->alphaBox()->isChecked());
    compression.answer([](MovieCompressionDialog& d) {
        CompressionDialogScript::codec(kPngItem)(d);
        d.depthMenu()->choose(d.depthMenu()->indexOfId(32));
    });
    renderMovie(1, 1, (folder / "out" / "alpha.mov").string(), "Quicktime");
    // The script notes the settings before it runs the act, so this is the depth the dialog opened
    // with and not the 32 chosen in it.
    EXPECT_EQ(compression.shown.depth, 24);
    EXPECT_FALSE(app.sceneManager().renderSettings().noAlphaMask);
    panel->updateControls();
    EXPECT_TRUE(panel->alphaBox()->isChecked());
    EXPECT_EQ(probe(folder / "out" / "alpha.mov", "codec_name,pix_fmt"), "codec_name=png\npix_fmt=rgba\n");
    std::unique_ptr<ImageBuffer> decoded = movieFrame(folder / "out" / "alpha.mov", 0);
    std::unique_ptr<ImageBuffer> engine = engineFile(1);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(differingPixels(*decoded, *engine), 0);
}

// The roads that must leave the old movie as it was and no temporary file: what the user does, what the folder
// is, which frame fails, and the message each gives.
struct KeepCase {
    const char* name;
    bool cancelDialog;
    // 0 means that no frame fails. Frames count from 1, and the failing one has already been
    // rendered: failure at frame 2 goes with 2 rendered frames.
    int failAtFrame;
    // 0 means that Escape is not pressed. The frame during which it is pressed still counts as
    // rendered but does not reach the movie.
    int escapeAtFrame;
    bool lockedFolder;
    // Used as a printf format with the path as its one argument. A text without %s leaves the
    // argument unused, which snprintf permits.
    const char* alert; // with %s for the movie's path, or empty
    int framesRendered;
};

class MovieKeepsTheOldFile : public MovieOutputTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(MovieKeepsTheOldFile, AndLeavesNoTemporaryFile) {
    const KeepCase& c = GetParam();
    const fs::path place = folder / (c.lockedFolder ? "locked" : "out");
    fs::create_directories(place);
    const fs::path movie = place / "old.mov";
    {
        std::ofstream old(movie, std::ios::binary);
        old << "an old movie's bytes";
    }
    const std::string before = fileBytes(movie);
    if (c.lockedFolder) {
        // Taken away only now, because the old movie had to be written into the folder first.
        // Reading stays allowed so that the folder can be listed. The superuser is not held back
        // by permissions, hence the skip.
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
        if (access(place.c_str(), W_OK) == 0) GTEST_SKIP() << "the superuser writes into any folder";
    }
    if (c.failAtFrame > 0) {
        const int frame = c.failAtFrame;
        // The frame number is captured by value: the function runs during renderMovie(), when this
        // block and its variable are gone.
        app.renderOutput().movieWriterSetUp = [frame](MovieWriter& writer) { writer.failAtFrame(frame); };
    }
    // The key stays down until it is released after the render.
    if (c.escapeAtFrame > 0) during = {c.escapeAtFrame, [] { kinemora::win::injectKey(VK_ESCAPE, true); }};
    compression.answer({}, !c.cancelDialog);
    renderMovie(1, 4, movie.string(), "Quicktime");
    // Released in all cases, so that no key is left held for the tests that follow.
    kinemora::win::injectKey(VK_ESCAPE, false);
    app.renderOutput().movieWriterSetUp = nullptr;
    // Write access has to come back before the fixture removes the folder.
    fs::permissions(place, fs::perms::owner_all);

    EXPECT_EQ(fileBytes(movie), before);
    // The temporary file is the movie's path with "@" added. The count below also catches a
    // leftover under any other name, as the old movie must be the one entry.
    EXPECT_FALSE(fs::exists(movie.string() + "@"));
    EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator{}), 1);
    EXPECT_EQ(framesRendered, c.framesRendered);
    // The Save dialog asks first whether the old movie is to be replaced.
    std::vector<std::string> alerts = dialogs.alerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts[0], "\rold.mov already exists.\rDo you want to replace it?");
    alerts.erase(alerts.begin());
    if (*c.alert == '\0') {
        EXPECT_TRUE(alerts.empty()) << alerts[0];
    } else {
        char expected[1024];
        std::snprintf(expected, sizeof expected, c.alert, movie.c_str());
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], expected);
    }
    // Only a movie that did not fail ends with the bell.
    EXPECT_EQ(app.renderOutput().movieEndBeepCount(), c.failAtFrame > 0 || c.lockedFolder || c.cancelDialog ? 0 : 1);
    EXPECT_FALSE(outputPanel()->rendering());
}

// The first two cases end before any frame is rendered. The encoder fails on its second frame,
// after two renders. Escape during frame 1 means one render and nothing to put into a movie, so
// the old one stays. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Roads, MovieKeepsTheOldFile,
    ::testing::Values(
        KeepCase{"CancelledDialog", true, 0, 0, false, "", 0},
        KeepCase{"ReadOnlyFolder", false, 0, 0, true, "\rUnable to write to:\r  %s\r\rPlease try again.", 0},
        KeepCase{"EncoderFailsAtFrame2", false, 2, 0, false,
                 "\rUnable to write the movie:\r  The frame could not be written: No space left on device", 2},
        KeepCase{"StoppedBeforeTheFirstFrame", false, 0, 1, false, "", 1}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

TEST_F(MovieOutputTest, EscapeAfterThreeFramesStillFinishesAThreeFrameMovie) {
    fs::path movie = folder / "out" / "escaped.mov";
    // Pressed while frame 4 renders. That frame is dropped and frames 1 to 3 make a complete
    // movie, unlike the case above where no frame was finished.
    during = {4, [] { kinemora::win::injectKey(VK_ESCAPE, true); }};
    compression.answer({});
    renderMovie(1, 10, movie.string(), "Quicktime");
    kinemora::win::injectKey(VK_ESCAPE, false);
    EXPECT_EQ(probe(movie, "nb_read_frames"), "nb_read_frames=3\n");
    // Gone, because the finished movie has taken its final name.
    EXPECT_FALSE(fs::exists(movie.string() + "@"));
    EXPECT_TRUE(dialogs.alerts().empty());
}

TEST_F(MovieOutputTest, AMovieThatCannotTakeTheDestinationsPlaceStaysInTheTemporaryFileThatTheMessageNames) {
    const fs::path movie = folder / "out" / "taken.mov";
    // While the frames render, a folder with a file in it comes to stand where the movie is to go.
    during = {1, [movie] {
                  fs::create_directories(movie);
                  std::ofstream(movie / "keep") << "x";
              }};
    compression.answer({});
    renderMovie(1, 2, movie.string(), "Quicktime");
    // The message names the path with symbolic links resolved, so the expected text needs the
    // canonical folder.
    const std::string temporary = fs::canonical(folder / "out").string() + "/taken.mov@";
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    // A search from position 0 backwards tests only the start of the text. The reason between the
    // brackets is left open, as it depends on the system.
    EXPECT_EQ(dialogs.alerts()[0].rfind("\rUnable to flatten temp file to movie file (", 0), 0u) << dialogs.alerts()[0];
    EXPECT_NE(dialogs.alerts()[0].find(").\rResulting movie probably exists in:\r  " + temporary), std::string::npos)
        << dialogs.alerts()[0];
    // The complete movie is there, and what stood at the destination is untouched.
    EXPECT_EQ(probe(temporary, "nb_read_frames"), "nb_read_frames=2\n");
    EXPECT_TRUE(fs::exists(movie / "keep"));
    EXPECT_EQ(app.renderOutput().movieEndBeepCount(), 0);
}

TEST_F(MovieOutputTest, ANameWithoutExtensionBecomesAMovAndATemporaryNameTooLongIsRefused) {
    compression.answer({});
    renderMovie(1, 1, (folder / "out" / "plain").string(), "Quicktime");
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"plain.mov"}));
    // 259 bytes leave no room for the "@" within 260.
    const std::string path =
        (folder / "out" / "").string() + std::string(259 - (folder / "out" / "").string().size() - 4, 'm') + ".mov";
    ASSERT_EQ(path.size(), 259u);
    compression.answer({});
    MovieOutput movie(app.renderOutput());
    MovieSettings settings;
    // Called directly, without the Save dialog, so that the path reaches the check unchanged. The
    // refusal must come before any file is created, as the list of files below shows.
    EXPECT_FALSE(movie.setUp(path.c_str(), 32, 32, settings));
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rUnable to write to:\r  " + path + "\r\rPlease try again.");
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"plain.mov"}));
}

TEST_F(MovieOutputTest, TheQueuesChooserRoundTripsItsBlockAndAForeignBlockGivesTheDefaults) {
    // Codec and depth are then set apart from what the dialog offers by default, and the rate of
    // 25 differs from the 30 passed as fallback below. Getting the same bytes back therefore
    // proves that all three came from the block.
    MovieSettings png = defaultMovieSettings(false, 25.0);
    png.codec = MovieSettings::kPng;
    png.depth = 24;
    const std::vector<uint8_t> saved = png.toBlock();
    compression.answer({});
    const std::vector<uint8_t> again =
        chooseMovieCompression(app.renderOutput(), saved.data(), saved.size(), defaultMovieSettings(false, 30.0));
    EXPECT_EQ(compression.shown.codec, MovieSettings::kPng);
    EXPECT_EQ(compression.shown.depth, 24);
    EXPECT_EQ(again, saved);
    // The queue stores the block in a render item, whose output chunk has a fixed upper size.
    ASSERT_LE(again.size(), static_cast<size_t>(RenderItemUnit::kLargestOutputChunk));

    const std::string foreign = "\0\0\0\x20sean\0\0\0\x01"; // another program's settings
    compression.answer({});
    const std::vector<uint8_t> defaults = chooseMovieCompression(
        app.renderOutput(), reinterpret_cast<const uint8_t*>(foreign.data()), 12, defaultMovieSettings(true, 29.97));
    EXPECT_EQ(compression.shown.codec, MovieSettings::kAnimation);
    EXPECT_EQ(compression.shown.depth, 24);
    EXPECT_EQ(compression.shown.timeScale(), 2997);
    EXPECT_EQ(defaults, defaultMovieSettings(true, 29.97).toBlock());
    compression.answer({}, false);
    // An empty result means cancelled; an accepted dialog gives a block with content. A null block
    // of size 0 is allowed and stands for no earlier choice.
    EXPECT_TRUE(chooseMovieCompression(app.renderOutput(), nullptr, 0, defaultMovieSettings(true, 30.0)).empty());
}

} // namespace

namespace {

TEST(MovieCompressionDialog, TheArrowKeysChooseTheCodecAndPhotoJpegHasNoAlpha) {
    MovieSettings settings = defaultMovieSettings(false, 30.0);
    // The dialog is built but not run modally, so posted keys wait until dispatchPending() handles
    // them.
    MovieCompressionDialog dialog(settings);
    PostMessageA(dialog.nativeHandle(), WM_KEYDOWN, VK_DOWN, 0);
    kinemora::win::dispatchPending();
    EXPECT_EQ(dialog.settings().codec, MovieSettings::kPng);
    // PNG can hold alpha, so moving to it leaves the depth at 32. The next step down lands on
    // Photo JPEG, which brings the depth to 24 by itself and has a quality to set.
    EXPECT_EQ(dialog.settings().depth, 32);
    PostMessageA(dialog.nativeHandle(), WM_KEYDOWN, VK_DOWN, 0);
    kinemora::win::dispatchPending();
    EXPECT_EQ(dialog.settings().codec, MovieSettings::kPhotoJpeg);
    EXPECT_EQ(dialog.settings().depth, 24);
    EXPECT_FALSE(dialog.qualitySlider()->isDisabled());
}

} // namespace
