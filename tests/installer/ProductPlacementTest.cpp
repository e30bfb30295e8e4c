// The product folder inside its location, and the trash of earlier installs: only folders bearing our marker.
#include <gtest/gtest.h>

#include "TempRoot.h"
#include "installer/ProductPlacement.h"

namespace fs = std::filesystem;

TEST(ProductPlacement, TheProductFolderAndTheFormerOneLieInTheResolvedLocation) {
    TempRoot root;
    root.makeFolder("real/Program Files");
    // The location is given through a link, so the expected paths show that the placement is built
    // on the link's target.
    fs::create_symlink(root.path("real/Program Files"), root.path("Program Files"));
    ProductPlacement placement;
    std::string problem;
    ASSERT_TRUE(placeProduct(root.path("Program Files"), "Orvalis Kinemora", false, placement, problem));
    // The expectation is made canonical as well, since the temporary folder itself may be reached
    // through a link.
    EXPECT_EQ(placement.location, fs::canonical(root.path("real/Program Files")).string());
    EXPECT_EQ(placement.target, placement.location + "/Orvalis Kinemora");
    // The former folder is the product name without "Orvalis ": "Orvalis Kinemora" gives
    // "Kinemora" beside the new folder.
    EXPECT_EQ(placement.formerFolder, placement.location + "/Kinemora");
    EXPECT_TRUE(placement.madeProductFolder);
    EXPECT_TRUE(fs::is_directory(placement.target));
    // A missing location is made; an FxPlug goes into the location itself; an empty name too.
    ASSERT_TRUE(placeProduct(root.path("new/place"), "Orvalis FX", true, placement, problem));
    EXPECT_EQ(placement.target, fs::canonical(root.path("new/place")).string());
    // The flag tells a folder made for the product from a shared location used as it is.
    EXPECT_FALSE(placement.madeProductFolder);
    ASSERT_TRUE(placeProduct(root.path("new/place"), "", false, placement, problem));
    EXPECT_EQ(placement.target, placement.location);
    // The maker prefix alone, or followed by a dot folder, names no former folder.
    for (const char* name : {"Orvalis ", "Orvalis ..", "Orvalis ."}) {
        // Cutting the prefix from "Orvalis .." would leave "..", the parent of the location, as a
        // folder to clear away. The first call filled formerFolder in this same struct, so the
        // empty value must have been written by a later call.
        ASSERT_TRUE(placeProduct(root.path("new/place"), name, false, placement, problem)) << name;
        EXPECT_EQ(placement.formerFolder, "") << name;
    }
}

TEST(ProductPlacement, ALinkOrAFileAtTheProductsNameIsRefused) {
    TempRoot root;
    root.makeFolder("elsewhere");
    root.makeFolder("location");
    // The link leads to a real folder, so the refusal is due to the link itself and not to a
    // missing target.
    fs::create_symlink(root.path("elsewhere"), root.path("location/Linked"));
    TempRoot::writeFile(root.path("location/Plain"), "a file");
    ProductPlacement placement;
    std::string problem;
    EXPECT_FALSE(placeProduct(root.path("location"), "Linked", false, placement, problem));
    // On refusal, problem holds the resolved path of the entry that stands in the way.
    EXPECT_EQ(problem, fs::canonical(root.path("location")).string() + "/Linked");
    EXPECT_FALSE(placeProduct(root.path("location"), "Plain", false, placement, problem));
    // A file in the middle of the path: no folder can be made below it, so the location cannot be
    // created.
    TempRoot::writeFile(root.path("blocked"), "a file");
    EXPECT_FALSE(placeProduct(root.path("blocked/sub"), "Product", false, placement, problem));
}

TEST(ProductPlacement, OnlyFoldersBearingOurMarkerGoToTheTrash) {
    TempRoot root;
    root.makeFolder("location/Foreign");
    TempRoot::writeFile(root.path("location/Foreign/theirs.txt"), "theirs");
    root.makeFolder("location/Ours");
    ASSERT_TRUE(writeInstallMarker(root.path("location/Ours"), "Orvalis Ours"));
    EXPECT_TRUE(bearsInstallMarker(root.path("location/Ours")));
    // The result counts what was moved. An unmarked, a missing and an empty path all give 0, which
    // is no error.
    EXPECT_EQ(trashMarkedFolder(root.path("location/Foreign")), 0);
    EXPECT_EQ(trashMarkedFolder(root.path("location/Missing")), 0);
    EXPECT_EQ(trashMarkedFolder(""), 0);
    EXPECT_EQ(trashMarkedFolder(root.path("location/Ours")), 1);
    EXPECT_TRUE(fs::exists(root.path("location/Foreign/theirs.txt")));
    EXPECT_FALSE(fs::exists(root.path("location/Ours")));
    // The folder moves as a whole, its marker included.
    EXPECT_TRUE(fs::exists(root.trash() + "/Ours/" + kInstallMarkerName));
    // A link to a marked folder is not the folder: nothing is moved through it.
    root.makeFolder("marked");
    writeInstallMarker(root.path("marked"), "x");
    fs::create_symlink(root.path("marked"), root.path("location/Link"));
    // The marker is visible through the link, so looking for the marker alone would not be enough
    // to refuse it.
    EXPECT_EQ(trashMarkedFolder(root.path("location/Link")), 0);
    EXPECT_TRUE(fs::exists(root.path("marked/") + kInstallMarkerName));
}
