// The layer list's dump of its row tree through a private scratch file, and its small queries over the top-level
// rows.
#include "LayerListFixture.h"
#include "toolkit/ovScrollbar.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace layerlisttest {
namespace {

// What the list asked to show, read while it is shown.
class DumpHost : public RecordingHost {
public:
    using RecordingHost::RecordingHost;
    // The file has to be read inside this call, because the list deletes it once the call returns.
    void showTextFile(const ovRect& rect, const char* shownTitle, const char* path) override {
        ++shows;
        title = shownTitle;
        width = rect.width();
        height = rect.height();
        shownPath = path;
        std::ifstream in(path, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        text = read.str();
        struct stat info;
        // Asks with lstat, which describes a link itself and not its target, so a dump written
        // through a link would not count as a regular file. The mask drops the file type and keeps
        // the permission bits.
        if (lstat(path, &info) == 0) mode = info.st_mode & 07777;
        regularFile = S_ISREG(info.st_mode);
    }
    int shows = 0;
    std::string title;
    int width = 0, height = 0;
    std::string shownPath;
    std::string text;
    int mode = 0;
    bool regularFile = false;
};

// The temporary folder of the test alone, through TMPDIR, while the object lives.
class PrivateTempFolder {
public:
    // The process id keeps test processes that run at the same time apart. The folder is worked
    // out before TMPDIR is changed, so it lies in the usual temporary folder.
    PrivateTempFolder() : path_(fs::temp_directory_path() / ("layer-dump-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
        const char* previous = std::getenv("TMPDIR");
        // Whether the variable was set is kept apart from its value, since unset and empty are not
        // the same. The value is copied because setenv may make the pointer from getenv invalid.
        hadPrevious_ = previous != nullptr;
        if (hadPrevious_) previous_ = previous;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    // Puts back the value found at construction, even when the test has changed TMPDIR again
    // meanwhile. Links in the folder are removed as links; their targets are not followed.
    ~PrivateTempFolder() {
        if (hadPrevious_)
            setenv("TMPDIR", previous_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

class LayerListSpareTest : public LayerListTest {
protected:
    void SetUp() override {
        LayerListTest::SetUp();
        // The host is swapped before any test calls makeList(), so the list is given this one. The
        // raw pointer gives access to the extra fields that RecordingHost lacks.
        auto made = std::make_unique<DumpHost>(&scene);
        dumpHost = made.get();
        host = std::move(made);
    }
    // Needs a list already made, as the row is created on its holder. The row belongs to no tree
    // until the caller appends it to the list or to another row.
    VellLayer* rowFor(SceneMember* member) {
        VellLayer* row = createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, VellLayer::kObjectRow);
        row->bindMember(member);
        return row;
    }
    DumpHost* dumpHost = nullptr;
};

TEST_F(LayerListSpareTest, AnEmptyListDumpsAnEmptyPrivateFileThatIsGoneAfterwards) {
    PrivateTempFolder folder;
    makeList();
    list->dumpToFile();
    ASSERT_EQ(dumpHost->shows, 1);
    EXPECT_EQ(dumpHost->title, "Layer List Dump");
    EXPECT_EQ(dumpHost->width, VellLayerList::kDumpViewerWidth);
    EXPECT_EQ(dumpHost->height, VellLayerList::kDumpViewerHeight);
    EXPECT_EQ(dumpHost->text, "");
    // Readable and writable by the user alone, whatever else the temporary folder allows.
    EXPECT_EQ(dumpHost->mode, 0600);
    EXPECT_TRUE(dumpHost->regularFile);
    EXPECT_EQ(fs::path(dumpHost->shownPath).parent_path(), folder.path());
    EXPECT_FALSE(fs::exists(dumpHost->shownPath));
    // The folder was made for this test, so being empty proves that the dump left no other file
    // behind either.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(LayerListSpareTest, ATwoLevelTreeDumpsItsChildFiveSpacesIn) {
    PrivateTempFolder folder;
    auto* a = ObjectP::createCubeObject(&scene, "A", 10, 10, 10);
    auto* b = ObjectP::createCubeObject(&scene, "B", 10, 10, 10);
    makeList();
    VellLayer* top = rowFor(a);
    // The child is hung on its parent before the parent enters the list; the dump then walks down
    // from the top row and indents by level.
    top->appendChildRow(rowFor(b));
    list->appendRow(top);
    list->appendRow(createLayerRow(ovRect(0, 0, 100, 20), list->holder(), 0, nullptr, VellLayer::kObjectRow));
    list->dumpToFile();
    // The unbound row gives an empty name.
    EXPECT_EQ(dumpHost->text, "Name: A\n     Name: B\nName: \n");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(LayerListSpareTest, ThreeHundredLevelsCutEveryLineAt255Bytes) {
    PrivateTempFolder folder;
    auto* named = ObjectP::createCubeObject(&scene, "Deep", 10, 10, 10);
    // One more than 300 rows in a single chain, all bound to the same cube, as only the depth
    // matters.
    makeList(VellLayerList::kTimeline, false);
    VellLayer* top = rowFor(named);
    VellLayer* at = top;
    for (int i = 0; i < 300; ++i) {
        VellLayer* child = rowFor(named);
        at->appendChildRow(child);
        at = child;
    }
    list->appendRow(top);
    list->dumpToFile();
    std::istringstream lines(dumpHost->text);
    std::string line;
    int count = 0;
    std::size_t longest = 0;
    while (std::getline(lines, line)) {
        ++count;
        // The added 1 counts the newline that getline strips.
        longest = std::max(longest, line.size() + 1);
    }
    // A line at level n takes 5n + 11 bytes with its newline: 251 at level 48, but 256 at level
    // 49, the first to be cut. A cut line must still end in a newline, or lines would run together
    // and fewer than 301 would be counted.
    EXPECT_EQ(count, 301);
    EXPECT_EQ(longest, 255u);
    EXPECT_EQ(dumpHost->text.rfind("Name: Deep\n", 0), 0u);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(LayerListSpareTest, ALinkPlantedAtAPredictableNameIsNeitherFollowedNorRemoved) {
    PrivateTempFolder folder;
    const fs::path victim = folder.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    // Each link leads to the victim file, so a dump that opened one of these names for writing
    // would destroy its text. The last name is the pattern with its placeholder letters left
    // unfilled.
    for (const char* name : {"__orvDump.txt", "kinemora-layers-", "kinemora-layers-XXXXXX"})
        fs::create_symlink(victim, folder.path() / name);
    auto* a = ObjectP::createCubeObject(&scene, "A", 10, 10, 10);
    makeList();
    list->appendRow(rowFor(a));
    list->dumpToFile();
    EXPECT_EQ(dumpHost->text, "Name: A\n");
    EXPECT_TRUE(dumpHost->regularFile);
    std::ifstream in(victim);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
    // Clearing up may remove only the file the dump made itself, not a neighbour with a similar
    // name.
    EXPECT_TRUE(fs::is_symlink(folder.path() / "__orvDump.txt"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "kinemora-layers-"));
    EXPECT_FALSE(fs::exists(dumpHost->shownPath));
}

TEST_F(LayerListSpareTest, AFolderWhereNoFileCanBeMadeShowsNothing) {
    PrivateTempFolder folder;
    // Points to a folder that was never created, so opening a file there fails. The destructor of
    // PrivateTempFolder still restores the original value.
    setenv("TMPDIR", (folder.path() / "missing").c_str(), 1);
    makeList();
    list->dumpToFile();
    EXPECT_EQ(dumpHost->shows, 0);
}

TEST_F(LayerListSpareTest, TheTopRowIsTheScrollBarsPositionOrTheStoredOne) {
    for (int i = 0; i < 40; ++i) ObjectP::createCubeObject(&scene, ("Cube" + std::to_string(i)).c_str(), 1, 1, 1);
    makeList(VellLayerList::kObjectList, true, 200);
    for (int i = 0; i < 40; ++i) list->appendRow(rowFor(scene.findMember(("Cube" + std::to_string(i)).c_str())));
    // The bar is brought up to date with the 40 rows, far more than fit in a height of 200, before
    // it is given a position.
    list->updateScrollBar();
    list->scrollBar()->setPosition(7);
    EXPECT_EQ(list->topRow(), 7);
    // With a scroll bar its position decides, so the stored value has no say and the answer stays
    // 7.
    list->setTopRow(3);
    EXPECT_EQ(list->topRow(), 7);

    list.reset();
    makeList(VellLayerList::kTimeline, false, 200);
    list->setTopRow(3);
    EXPECT_EQ(list->topRow(), 3);
}

TEST_F(LayerListSpareTest, SelectOnlyTopRowSetsTheRowFlagsAloneAndIgnoresAnInvalidIndex) {
    buildProject();
    makeList();
    buildRows();
    list->topRowAt(0)->setRowSelected(true);
    // The indexes lie below the range, just past its end with four top rows, and far beyond it.
    // Each must leave the earlier selection standing instead of clearing it.
    for (int index : {-1, 4, 100}) {
        list->selectOnlyTopRow(index);
        EXPECT_TRUE(list->topRowAt(0)->isSelected()) << index;
    }
    list->selectOnlyTopRow(1);
    EXPECT_FALSE(list->topRowAt(0)->isSelected());
    EXPECT_TRUE(list->topRowAt(1)->isSelected());
    // The scene is not touched.
    EXPECT_FALSE(group->isSelected());
    // Row 1 carries the row flag here, yet the answer is no: this query goes by the member's
    // selection in the scene, which the next step sets.
    EXPECT_FALSE(list->isTopRowSelected(1));
    scene.addToSelection(group, {});
    EXPECT_TRUE(list->isTopRowSelected(1));
    EXPECT_FALSE(list->isTopRowSelected(-1));
    EXPECT_FALSE(list->isTopRowSelected(list->countRows(false)));
}

TEST_F(LayerListSpareTest, TheFirstTopRowWithSelectionLooksBelowEachRow) {
    buildProject();
    makeList();
    buildRows();
    EXPECT_EQ(list->firstTopRowWithSelection(), nullptr);
    scene.addToSelection(cubeC, {});
    // C lies two levels below the Group row, so the search has to go through B to find it and then
    // return the top row, not C's own.
    EXPECT_EQ(list->firstTopRowWithSelection(), list->findRowOfMember(group));
    scene.clearSelection(false);
    // The scene's selection is empty by now, so this shows that a row flag alone is enough.
    list->topRowAt(2)->setRowSelected(true);
    EXPECT_EQ(list->firstTopRowWithSelection(), list->topRowAt(2));
}

TEST_F(LayerListSpareTest, RemoveNestedRowsKeepsOnlyTheOutermostRows) {
    buildProject();
    makeList();
    buildRows();
    VellLayer* groupRow = list->findRowOfMember(group);
    VellLayer* b = list->findRowOfMember(cubeB);
    VellLayer* c = list->findRowOfMember(cubeC);
    VellLayer* a = list->findRowOfMember(cubeA);
    VellLayer* text = list->findRowOfMember(textNull);
    DynArray<VellLayer*> rows;
    for (VellLayer* row : {c, b, text, groupRow, a}) rows.append(row);
    // Works on the array in place and keeps the order of what remains: C, B and A go because the
    // Group row is there too, which leaves Text ahead of Group as they were given.
    VellLayerList::removeNestedRows(rows);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows[0], text);
    EXPECT_EQ(rows[1], groupRow);

    DynArray<VellLayer*> siblings;
    // C comes before B in the array, so a row must be checked against all the others and not just
    // those ahead of it. A and B are siblings and both stay.
    for (VellLayer* row : {a, c, b}) siblings.append(row);
    VellLayerList::removeNestedRows(siblings);
    ASSERT_EQ(siblings.count(), 2);
    EXPECT_EQ(siblings[0], a);
    EXPECT_EQ(siblings[1], b);
}

TEST_F(LayerListSpareTest, AnyRowNamedComparesTheLabelsOfUnboundRows) {
    buildProject();
    makeList(VellLayerList::kRenderQueue);
    VellLayer* item = list->createRow(VellLayer::kRenderRow);
    // A render row is bound to no member, so the label is the only name it can be found by.
    item->setItemLabel("Project One");
    list->appendRow(item);
    EXPECT_TRUE(list->anyRowNamed("Project One"));
    // The whole name has to match, not just its start, and as the later check for "c" shows, case
    // counts.
    EXPECT_FALSE(list->anyRowNamed("Project"));

    list.reset();
    makeList();
    buildRows();
    EXPECT_TRUE(list->anyRowNamed("C"));
    EXPECT_FALSE(list->anyRowNamed("c"));
    EXPECT_FALSE(list->anyRowNamed("Nothing"));
}

TEST_F(LayerListSpareTest, TheConvertCommandGoesToTheHost) {
    convertSelectionCommand(host.get());
    EXPECT_TRUE(host->called("convertSelectedObjects(0)"));
    // Without a host the command does nothing; the test passes if the call simply returns.
    convertSelectionCommand(nullptr);
}

} // namespace
} // namespace layerlisttest
