// The grid of bins of a swatch library: free bins, adding over an occupied bin, compaction, flowing from the
// front, selection and the insertion of a dragged swatch.
#include "document/MemberCopying.h"
#include "document/SwatchList.h"
#include "document/VellMaterialStyle.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Grid : ::testing::Test {
    SceneX scene{"grid"};
    SwatchList list{5};

    VellStyle* record(const char* name) {
        return new VellMaterialStyle(&scene, new MaterialX(&scene, name), kCopyReuse);
    }
    VellStyle* put(const char* name, int row, int column) {
        VellStyle* made = record(name);
        EXPECT_TRUE(list.add(made, row, column));
        return made;
    }
    std::vector<std::pair<int, int>> bins() const {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < list.count(); ++i) out.emplace_back(list.at(i)->binRow(), list.at(i)->binColumn());
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) out.emplace_back(list.at(i)->name());
        return out;
    }
};

using Bins = std::vector<std::pair<int, int>>;

TEST_F(Grid, FirstFreeBinFillsRowsInOrder) {
    EXPECT_EQ(list.firstFreeBin().row, 0);
    EXPECT_EQ(list.firstFreeBin().column, 0);
    for (int c = 0; c < 5; ++c) put(("m" + std::to_string(c)).c_str(), 0, c);
    EXPECT_EQ(list.firstFreeBin().row, 1);
    EXPECT_EQ(list.firstFreeBin().column, 0);
    list.at(2)->setBinPosition(VellStyle::kNoBin, VellStyle::kNoBin);
    EXPECT_EQ(list.firstFreeBin().row, 0);
    EXPECT_EQ(list.firstFreeBin().column, 2);
}

TEST_F(Grid, AddingAtAnOccupiedBinEvictsItsRecord) {
    VellStyle* sitting = put("sitting", 2, 1);
    VellStyle* incoming = put("incoming", 2, 1);
    EXPECT_EQ(sitting->binRow(), -1);
    EXPECT_EQ(sitting->binColumn(), -1);
    EXPECT_EQ(incoming->binRow(), 2);
    EXPECT_EQ(list.rows(), 3);
    // The evicted record's material is no longer kept; the placed one's is.
    EXPECT_EQ(sitting->member()->keep(), 0);
    EXPECT_EQ(incoming->member()->keep(), 1);
}

TEST_F(Grid, AutomaticBinsAndMovesWithinTheList) {
    VellStyle* a = put("a", VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    VellStyle* b = put("b", VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    EXPECT_EQ(bins(), (Bins{{0, 0}, {0, 1}}));
    // Adding a record the list holds only moves it.
    EXPECT_TRUE(list.add(a, 3, 4));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(bins(), (Bins{{3, 4}, {0, 1}}));
    // Another record of a name the list holds is not added.
    VellStyle* twin = new VellMaterialStyle(&scene, b->member(), kCopyReuse);
    EXPECT_FALSE(list.add(twin, 0, 0));
    EXPECT_EQ(list.count(), 2);
    delete twin;
}

TEST_F(Grid, CompactionClosesHolesInBinOrder) {
    put("first", 0, 0);
    put("third", 1, 1);
    put("second", 0, 2);
    put("hidden", -1, -1);
    list.compact();
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second", "third", "hidden"}));
    EXPECT_EQ(bins(), (Bins{{0, 0}, {0, 1}, {0, 2}, {-1, -1}}));
    EXPECT_EQ(list.rows(), 1);
}

TEST_F(Grid, FlowingFromTheFrontPlacesAfterTheLastBin) {
    SwatchList four(4);
    std::vector<VellStyle*> made;
    for (int i = 0; i < 12; ++i) {
        made.push_back(record(("r" + std::to_string(i)).c_str()));
        four.add(made.back(), i / 4, i % 4);
    }
    EXPECT_EQ(four.nextBinAfterLast().row, 3);
    EXPECT_EQ(four.nextBinAfterLast().column, 0);
    // The newest goes to (0, 0); the others follow in list order.
    VellStyle* front = record("front");
    four.addAtFront(front);
    EXPECT_EQ(four.at(0), front);
    EXPECT_EQ(front->binRow(), 0);
    EXPECT_EQ(front->binColumn(), 0);
    EXPECT_EQ(made[11]->binRow(), 3);
    EXPECT_EQ(made[11]->binColumn(), 0);
    EXPECT_EQ(four.rows(), 4);
    // One already in the list moves to the front.
    four.addAtFront(made[5]);
    EXPECT_EQ(four.at(0), made[5]);
    EXPECT_EQ(four.count(), 13);
    EXPECT_EQ(front->binColumn(), 1);
}

TEST_F(Grid, SelectionRules) {
    VellStyle* a = put("a", 0, 0);
    VellStyle* b = put("b", 0, 1);
    VellStyle* c = put("c", 0, 2);
    list.select(a, false);
    list.select(b, true);
    EXPECT_EQ(a->displayState(), VellStyle::kPrimarySelected);
    EXPECT_EQ(b->displayState(), VellStyle::kSecondarySelected);
    EXPECT_EQ(list.selectedCount(), 2);
    list.select(a, true);
    EXPECT_EQ(a->displayState(), VellStyle::kNotSelected);
    list.select(c, false);
    EXPECT_EQ(b->displayState(), VellStyle::kNotSelected);
    EXPECT_EQ(list.selectedCount(), 1);
    list.remove(c);
    EXPECT_EQ(list.selectedCount(), 0);
    list.select(nullptr, true);
    list.select(a, true);
    EXPECT_EQ(a->displayState(), VellStyle::kPrimarySelected);
}

TEST_F(Grid, CopiesGetMaterialsOfTheirOwn) {
    VellStyle* original = put("Chrome", 0, 0);
    VellStyle* copy = list.makeCopy(original, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->member(), original->member());
    EXPECT_STRNE(copy->name(), "Chrome");
    EXPECT_EQ(copy->binRow(), 0);
    EXPECT_EQ(copy->binColumn(), 1);
    VellStyle* hidden = list.makeCopy(original, false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->hasBin());
}

} // namespace

// Front additions held for one flow at the end give the grid that flowing after each gives: records binned,
// unbinned and waiting for an automatic bin, a record moved from inside the list, and a newly read namesake.
TEST(SwatchListFrontAdditions, OneFlowAtTheEndGivesTheGridOfAFlowAfterEach) {
    struct Library {
        SceneX scene{"library"};
        SwatchList list{4};
        std::vector<VellStyle*> made;
        VellStyle* record(const char* name) {
            return new VellMaterialStyle(&scene, new MaterialX(&scene, name), kCopyReuse);
        }
        void fill() {
            const int bins[][2] = {{0, 0},
                                   {0, 3},
                                   {VellStyle::kNoBin, VellStyle::kNoBin},
                                   {2, 1},
                                   {VellStyle::kAutomaticBin, VellStyle::kAutomaticBin},
                                   {1, 2}};
            for (int i = 0; i < 6; ++i) {
                made.push_back(record(("kept " + std::to_string(i)).c_str()));
                list.add(made.back(), bins[i][0], bins[i][1]);
            }
        }
        void addAll() {
            VellStyle* unbinned = record("read unbinned");
            unbinned->setBinPosition(VellStyle::kNoBin, VellStyle::kNoBin);
            list.addAtFront(unbinned);
            list.addAtFront(made[2]);
            list.addAtFront(record("read 1"));
            list.addAtFront(record("kept 3"));
            list.addAtFront(made[0]);
        }
        std::vector<std::string> grid() const {
            std::vector<std::string> out;
            for (int i = 0; i < list.count(); ++i)
                out.push_back(std::string(list.at(i)->name()) + "@" + std::to_string(list.at(i)->binRow()) + "," +
                              std::to_string(list.at(i)->binColumn()));
            out.push_back("rows " + std::to_string(list.rows()));
            return out;
        }
    };
    Library oneByOne, held;
    oneByOne.fill();
    held.fill();
    oneByOne.addAll();
    {
        SwatchList::FrontAdditions additions(held.list);
        SwatchList::FrontAdditions inner(held.list);
        held.addAll();
    }
    EXPECT_EQ(held.grid(), oneByOne.grid());
    EXPECT_EQ(held.list.count(), 8);
    EXPECT_EQ(std::string(held.list.at(0)->name()), "kept 0");
}

// While front additions last, names are looked up in an index: a record's member renamed (and told) is found under
// its new name and no longer under its old one, a namesake added at the front replaces the renamed record, and
// the list and its grid end as they do with lookups by scan.
TEST(SwatchListFrontAdditions, LookupsByNameFollowRenamesAndNamesakes) {
    struct Library {
        SceneX scene{"library"};
        SwatchList list{4};
        VellStyle* record(const char* name) {
            return new VellMaterialStyle(&scene, new MaterialX(&scene, name), kCopyReuse);
        }
        std::vector<std::string> names() const {
            std::vector<std::string> out;
            for (int i = 0; i < list.count(); ++i)
                out.push_back(std::string(list.at(i)->name()) + "@" + std::to_string(list.at(i)->binRow()) + "," +
                              std::to_string(list.at(i)->binColumn()));
            return out;
        }
        // Returns what the lookups along the way gave.
        std::vector<bool> run() {
            std::vector<bool> found;
            list.addAtFront(record("Gold"));
            VellStyle* silver = record("Silver");
            list.addAtFront(silver);
            list.addAtFront(record("Copper"));
            found.push_back(list.findByName("Silver") == silver);
            silver->member()->rename("Silver.1");
            list.namesChanged();
            // The new name first: the old one's lookup would find the index stale and make it again anyway.
            found.push_back(list.findByName("Silver.1") == silver);
            found.push_back(list.findByName("Silver") == nullptr);
            // A newly read namesake of the renamed record replaces it; one of the old name joins.
            list.addAtFront(record("Silver.1"));
            list.addAtFront(record("Silver"));
            found.push_back(list.findByName("Silver.1") != nullptr && list.findByName("Silver.1") != silver);
            found.push_back(list.findByName("Gold") != nullptr);
            found.push_back(list.findByName("Platinum") == nullptr);
            return found;
        }
    };
    Library scanned, indexed;
    const std::vector<bool> byScan = scanned.run();
    std::vector<bool> byIndex;
    {
        SwatchList::FrontAdditions additions(indexed.list);
        byIndex = indexed.run();
    }
    EXPECT_EQ(byScan, std::vector<bool>(6, true));
    EXPECT_EQ(byIndex, byScan);
    EXPECT_EQ(indexed.list.count(), 4);
    // Flowed once at the end, the same order and bins.
    EXPECT_EQ(indexed.names(), scanned.names());
}
