// The text file viewer's wrapped lines and its Save..., and the object statistics dump shown through it from a
// private scratch file.
#include "FileDialogScript.h"
#include "ObjectManagerFixture.h"
#include "app/ObjectStatsReport.h"
#include "app/TextViewerLines.h"
#include "app/VellTextFileViewer.h"
#include "geometry/PackedObjDB.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovTextList.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// Adds whole ten-character groups while they fit, then single x's up to the exact length. For 100
// that is ten groups and no x, so a space stands in columns 9, 19 and so on to 99.
std::string nineLetterWords(std::size_t length) {
    std::string line;
    while (line.size() < length) line += (line.size() + 10 <= length) ? "abcdefghi " : "x";
    return line.substr(0, length);
}

// Reads in binary so that carriage returns and line feeds compare byte for byte. A file that
// cannot be opened reads as an empty string, just like an empty one.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process id keeps test programs that run at the same time apart. Within one program the name
// is the same each time, so two of these alive together would share a folder and the first to go
// would remove it for both.
class TempFolder {
public:
    // The temporary directory is looked up once, here, so a later change of TMPDIR does not move
    // the folder.
    TempFolder() : path_(fs::temp_directory_path() / ("viewer-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Clicks the middle of the button in its host window's coordinates, then dispatches what is
// pending, so a caller can check the effect of the click as soon as this returns.
void clickButton(ovButton* button) {
    HWND host = button->hostWindow()->nativeHandle();
    ovRect box;
    button->getBoundsInRoot(box, true);
    kw::injectClick(host, (box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
    kw::dispatchPending();
}

} // namespace

// A line broken at a space shows that space twice, at the end of one piece and at the start of the
// next. The 100-character line breaks in column 69, giving pieces of 70 and 31 characters, 101 in
// all. A cut without a space repeats nothing.
TEST(TextViewerLines, LongLinesBreakAtASpaceFoundFromColumnSeventyBack) {
    const std::string words = nineLetterWords(100);
    ASSERT_EQ(words[69], ' ');
    struct Case {
        std::string line;
        std::vector<std::string> shown;
    };
    const std::string a70(70, 'a'), a71(71, 'a');
    // The last case takes both kinds of break. The space in column 5 ends the first piece and
    // opens the rest, which is 81 characters long. There it stands in column 0 and no longer
    // counts, so the rest is cut after 70 characters (the space and 69 g's), leaving 11.
    const Case cases[] = {
        {words, {words.substr(0, 70), words.substr(69)}},
        {a70, {a70}},
        {"", {""}},
        // No space in columns 1 to 70: cut after 70 characters, as often as it takes.
        {a71, {a70, "a"}},
        {std::string(150, 'b'), {std::string(70, 'b'), std::string(70, 'b'), std::string(10, 'b')}},
        // A space in column 0 is never a break.
        {" " + std::string(100, 'c'), {" " + std::string(69, 'c'), std::string(31, 'c')}},
        // The break as far right as the search finds it: column 66 before 65.
        {std::string(66, 'd') + " " + std::string(40, 'e'), {std::string(66, 'd') + " ", " " + std::string(40, 'e')}},
        {std::string(5, 'f') + " " + std::string(80, 'g'),
         {std::string(5, 'f') + " ", " " + std::string(69, 'g'), std::string(11, 'g')}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        appendWrappedLines(c.line, shown);
        EXPECT_EQ(shown, c.shown) << c.line;
        // The limit is 71, not 70, because a break at a space in column 70 keeps that space on the
        // line.
        for (const std::string& line : shown) EXPECT_LE(line.size(), 71u);
    }
}

// Line feed, carriage return and the pair of them each end one line, and an ending at the very end
// of the file adds no empty line after it.
TEST(TextViewerLines, FileLinesKeepTheirEmptyLinesAsOneSpace) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"unix.txt", "one\n\ntwo\n", {"one", " ", "two"}},
        {"windows.txt", "one\r\n\r\ntwo\r\n", {"one", " ", "two"}},
        {"classic.txt", "one\r\rtwo", {"one", " ", "two"}},
        {"empty.txt", "", {}},
        {"long.txt", std::string(10239, 'z') + "tail\n",
         [] {
             // The reader is expected to start a new line after 10239 characters even without a
             // line ending. Those wrap into 146 pieces of 70 and one of 19, and "tail" stands
             // alone instead of filling up the piece of 19.
             std::vector<std::string> lines;
             appendWrappedLines(std::string(10239, 'z'), lines);
             lines.push_back("tail");
             return lines;
         }()},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before the next line reads it.
        std::ofstream(folder / c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(readViewerLines((folder / c.name).c_str()), c.shown) << c.name;
    }
    // A file that is not there gives the same empty list as an empty file, so the result alone
    // does not tell the two apart.
    EXPECT_TRUE(readViewerLines((folder / "absent.txt").c_str()).empty());
}

TEST(TextFileViewer, SaveWritesTheShownLinesWithLineFeeds) {
    TempFolder folder;
    const std::string words = nineLetterWords(100);
    std::ofstream(folder / "dump.txt", std::ios::binary) << "head\r\n\r\n" << words << "\r\n";
    FileDialogScript dialogs;
    VellTextFileViewer viewer(ovRect(0, 0, 600, 1000), nullptr, "Layer List Dump", (folder / "dump.txt").c_str());
    viewer.show();
    EXPECT_EQ(viewer.displayLines(), (std::vector<std::string>{"head", " ", words.substr(0, 70), words.substr(69)}));
    ovRect list;
    viewer.textList()->getBounds(list);
    EXPECT_EQ(list.left(), 10);
    EXPECT_EQ(list.height(), 1000 - 66);

    // The dialog's answer has to be set before the click, since the click runs the whole save
    // before it returns.
    dialogs.choose((folder / "saved.txt").string());
    clickButton(viewer.saveButton());
    EXPECT_EQ(dialogs.fileDialogs(), 1);
    // The saved file is a copy of the display, not of the source: the wrapped line stays in two
    // pieces with its space doubled, the empty line stays a single space, and the carriage returns
    // are gone.
    EXPECT_EQ(contents(folder / "saved.txt"), "head\n \n" + words.substr(0, 70) + "\n" + words.substr(69) + "\n");
}

TEST(TextFileViewer, ASaveThatCannotWriteSaysWhyAndTheViewerStays) {
    TempFolder folder;
    std::ofstream(folder / "dump.txt") << "line\n";
    // A path below a regular file cannot be opened by any user, root included, so the failure does
    // not depend on the permissions the tests run with.
    std::ofstream(folder / "blocker") << "a file where a folder should be";
    FileDialogScript dialogs;
    VellTextFileViewer viewer(ovRect(0, 0, 600, 1000), nullptr, "Object Stats", (folder / "dump.txt").c_str());
    viewer.show();
    std::string reason;
    EXPECT_EQ(viewer.writeLines((folder / "blocker" / "saved.txt").c_str(), reason), -1);
    EXPECT_FALSE(reason.empty());

    // A folder the dialog accepts and nothing can be made in.
    dialogs.choose("/proc/saved.txt");
    clickButton(viewer.saveButton());
    // Stops the test here if no alert came, because the checks below index the first one.
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_NE(dialogs.alerts()[0].find("could not be saved"), std::string::npos) << dialogs.alerts()[0];
    EXPECT_NE(dialogs.alerts()[0].find("saved.txt"), std::string::npos) << dialogs.alerts()[0];
    EXPECT_FALSE(viewer.isHidden());
    EXPECT_EQ(contents(folder / "blocker"), "a file where a folder should be");
}

namespace {

// What the viewer of the statistics command was shown, read while its modal loop starts.
struct StatsSeen {
    // The hook is a function without arguments, so it takes the folder to look in and hands back
    // its findings through statics. The folder has to be set before the hook is installed.
    static inline fs::path folder;
    static inline std::vector<std::string> files;
    static inline std::string text;
    static inline int mode = 0;
    static inline std::string title;
    static inline std::size_t lines = 0;
    static void atModalStart() {
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path().string());
            text = contents(entry.path());
            struct stat info;
            // The mask drops the file type bits and leaves the permissions.
            if (stat(entry.path().c_str(), &info) == 0) mode = info.st_mode & 0777;
        }
        // The viewer is up: read it, then close it as its Close button does.
        auto* viewer = dynamic_cast<VellTextFileViewer*>(ovWindowFromHandle(GetActiveWindow()));
        if (viewer == nullptr) return;
        title = viewer->title();
        lines = viewer->displayLines().size();
        // Posted rather than sent: the command waits in the queue until the modal loop, which is
        // only starting now, takes it out. Without it the loop would go on waiting for a user.
        PostMessageA(viewer->nativeHandle(), WM_COMMAND, VellTextFileViewer::kCloseCommand, 0);
    }
};

// The triangles share no vertices, so 25 of them have 75. Triangle i reaches from x = i to i + 1,
// which gives 25 triangles the bounds 0 to 25 in x and 0 to 1 in y.
PackedObjDB triangles(int count) {
    PackedObjDB mesh;
    for (int i = 0; i < count; ++i) {
        const int a = mesh.appendVertex(float(i), 0, 0, 0, 0, 0, 0, 1);
        const int b = mesh.appendVertex(float(i) + 1, 0, 0, 1, 0, 0, 0, 1);
        const int c = mesh.appendVertex(float(i), 1, 0, 0, 1, 0, 0, 1);
        const int corners[] = {a, b, c};
        mesh.addFaceOfVertices(3, corners, 0, 0, -1);
    }
    return mesh;
}

} // namespace

TEST_F(ObjectManagerTest, TheStatsOfTwentyFivePolygonsListTheFirstTwenty) {
    auto* object = new ObjectP(scene.get(), "Strip", triangles(25));
    const std::string report = objectStatsReport(object);
    // A reverse search limited to position 0 finds the text only at the very start, so this checks
    // a prefix.
    EXPECT_EQ(report.rfind("Object: Strip\r\r  Verts: 75\r  Elems: 25\r\r  Local Bounds: [0,25] [0,1] [0,0]\r\r", 0),
              0u)
        << report;
    EXPECT_NE(report.find("\r  Elem 0:\r    Verts: 3          Idx Start: 0\r      (0, 0, 0)  (0, 0, 1)  (0, 0, 0)\r"),
              std::string::npos);
    EXPECT_NE(report.find("\r  Elem 19:\r"), std::string::npos);
    // Elements count from 0, so 19 is the twentieth and last one listed although the head still
    // reports 25.
    EXPECT_EQ(report.find("Elem 20:"), std::string::npos);

    auto* empty = new ObjectP(scene.get(), "Empty", PackedObjDB());
    const std::string head = objectStatsReport(empty);
    EXPECT_EQ(head.rfind("Object: Empty\r\r  Verts: 0\r  Elems: 0\r\r  Local Bounds: ", 0), 0u) << head;
    // The 4 skips two carriage returns and two spaces. If both searches failed, the right side
    // would wrap round to 3 and differ from the left, so a report without the line fails too.
    EXPECT_EQ(head.find("Global Bounds: "), head.find("\r\r  Global") + 4) << head;
    // The space matters: "Elems: 0" in the head does not match "Elem ".
    EXPECT_EQ(head.find("Elem "), std::string::npos);
    EXPECT_EQ(head.back(), '\r');
}

TEST_F(ObjectManagerTest, TheStatsDumpGoesThroughAPrivateFileThatIsGoneAfterClose) {
    TempFolder folder;
    const char* previous = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the text getenv points to. Afterwards the old pointer
    // serves only to tell whether the variable was set at all.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TMPDIR", folder.path().c_str(), 1);
    StatsSeen::folder = folder.path();
    StatsSeen::files.clear();
    ovSetModalStartHook(&StatsSeen::atModalStart);

    // Nothing selected: nothing written, nothing shown.
    EXPECT_EQ(objects->showObjectStats(), 0);
    EXPECT_TRUE(StatsSeen::files.empty());

    auto* object = new ObjectP(scene.get(), "Strip", triangles(3));
    select({object});
    EXPECT_EQ(objects->showObjectStats(), 0);
    // The hook and TMPDIR are put back before the first ASSERT, which would leave the test at once
    // and pass both on to the tests after it.
    ovSetModalStartHook(nullptr);
    if (previous != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");

    ASSERT_EQ(StatsSeen::files.size(), 1u);
    EXPECT_EQ(StatsSeen::text, objectStatsReport(object));
    // Only the owner may read and write the file while the viewer shows it.
    EXPECT_EQ(StatsSeen::mode, 0600);
    EXPECT_EQ(StatsSeen::title, "Object Stats");
    EXPECT_GT(StatsSeen::lines, 10u);
    EXPECT_FALSE(fs::exists(StatsSeen::files[0]));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_FALSE(fs::exists("/__orvDump.txt"));
}
