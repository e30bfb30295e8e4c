// The swatch libraries on disk: one file per binned swatch and an index in bin order, read back at start,
// guarded against names that would leave the library folder, exported and imported whole.
#include "SwatchTestSupport.h"

#include "document/MemberCopying.h"
#include "document/VellLightingStyle.h"
#include "document/VellLightingStyleManager.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellStyle.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialChannelReflectivity.h"
#include "shading/ImageMap.h"
#include "shading/MaterialX.h"
#include "shading/ShaderBlock.h"
#include "shading/ShaderImage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder name comes back inside the index file's name, which index() below spells out by hand,
// so a change here has to be made there too.
constexpr const char* kMaterialFolder = "Material Swatches";

std::vector<std::string> listNames(SwatchList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i) names.emplace_back(list.at(i)->name());
    return names;
}

// A missing folder gives an empty list. directory_iterator promises no order, so the names are
// sorted to let a test compare them with a fixed list; subfolders are listed along with files.
std::vector<std::string> folderFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Tells a replaced file from one left alone: a new file put in the old one's place has another
// inode number, even when its text is the same. A path that stat cannot read gives 0.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The members' order matters. The data folder comes first, so $XDG_DATA_HOME already points into
// it when the desk is built, and the desk is destroyed before the folder is deleted and the
// variable put back.
struct SwatchStorage : ::testing::Test {
    DataHomeFolder data{"storage"};
    std::unique_ptr<SwatchDesk> desk = std::make_unique<SwatchDesk>();

    // Asked of the desk at each call because restart() replaces the desk; a reference or a swatch
    // pointer kept from before a restart would dangle.
    VellMaterialManager& materials() { return desk->libraries->materials(); }
    // A binned material swatch whose material has its own colour.
    VellStyle* addMaterial(const char* name, float red) {
        auto* material = new MaterialX(desk->scene(), name);
        // Only red differs between the swatches of a test, so it shows whether each colour came
        // back to the right swatch.
        material->setBaseColor(red, 0.25f, 0.5f, 1.0f);
        VellStyle* record = materials().adopt(new VellMaterialStyle(desk->scene(), material, kCopyReuse));
        // The swatch takes the place the list gives it, so the order of the calls is the bin
        // order. This is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(materials().list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
        return record;
    }
    std::string folder() const { return data.kindFolder(kMaterialFolder); }
    std::string index() const { return folder() + "/_Material Swatches.idx"; }
    // The program starts again on the same data folder and reads the material library.
    void restart() {
        // The new desk is built before the assignment destroys the old one. Nothing is saved here:
        // whatever the test did not write to disk beforehand is lost, and the lists of answers and
        // messages start empty.
        desk = std::make_unique<SwatchDesk>();
        // A failed ASSERT leaves only restart(), not the test that called it, so the tests check
        // the list themselves afterwards.
        ASSERT_EQ(desk->manager->loadMaterialSwatches(nullptr, true, false), 0);
    }
};

// Saves twelve binned swatches and a hidden one, compares the folder and the index with what the
// names predict, then restarts and checks place, colour, scene and thumbnail of each swatch read
// back.
TEST_F(SwatchStorage, TwelveSwatchesAreStoredAndReadBackIntoTheSameBins) {
    std::vector<std::string> written;
    for (int i = 0; i < 12; ++i) {
        written.push_back("Metal " + std::to_string(i));
        addMaterial(written.back().c_str(), static_cast<float>(i) / 12.0f);
    }
    // A hidden swatch belongs to the library but has no bin. The exact file list and index text
    // below show that saving gives it neither a file nor a line.
    VellStyle* hidden = materials().addHiddenSwatch(new MaterialX(desk->scene(), "Hidden"));
    ASSERT_NE(hidden, nullptr);
    desk->manager->saveMaterialSwatches(nullptr, false);
    std::vector<std::string> expectedFiles;
    for (const std::string& name : written) expectedFiles.push_back(name + ".ovm");
    expectedFiles.push_back("_Material Swatches.idx");
    // Sorted as folderFiles() sorts, by characters: "Metal 10.ovm" comes before "Metal 2.ovm".
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(folderFiles(folder()), expectedFiles);
    std::string lines;
    for (const std::string& name : written) lines += name + "\n";
    // The index keeps bin order, not alphabetical order, so here "Metal 2" stands before "Metal
    // 10".
    EXPECT_EQ(fileText(index()), lines);

    restart();
    SwatchList& list = materials().list();
    EXPECT_EQ(listNames(list), written);
    for (int i = 0; i < list.count(); ++i) {
        // The bins fill row by row, five to a row: swatch 7 belongs in row 1, column 2, and swatch
        // 11 in row 2, column 1.
        EXPECT_EQ(list.at(i)->binRow(), i / 5);
        EXPECT_EQ(list.at(i)->binColumn(), i % 5);
        auto* material = dynamic_cast<MaterialX*>(list.at(i)->member());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->scene(), desk->scene());
        // Swatch 6 must come back with red 0.5. The small tolerance allows for the rounding of a
        // float that went through a file.
        EXPECT_NEAR(material->baseColor().r, static_cast<float>(i) / 12.0f, 1e-6);
        // Exactly one hold on the material after loading: with none the purge of unused members
        // could take it, and a second would outlive the swatch's own.
        EXPECT_EQ(material->keep(), 1);
        // The thumbnail came from the file at the bins' size.
        ASSERT_NE(list.at(i)->currentThumbnail(), nullptr);
    }
    // A load without trouble tells the user nothing.
    EXPECT_TRUE(desk->told.empty());
}

// Goes through the files three times: the first restart completes the thumbnails, the second must
// leave the files untouched, and the forced save after it must write the same scene text again.
TEST_F(SwatchStorage, ReadSwatchesTakenIntoTheSceneWriteTheirFilesByteForByteAgain) {
    // A plain material, one with an image layer (its map must follow it into the scene) and a Fresnel one.
    addMaterial("Plain", 0.3f);
    VellStyle* wood = addMaterial("Wood", 0.6f);
    auto* woodMaterial = static_cast<MaterialX*>(wood->member());
    // The cast is unchecked: it relies on a new material's colour channel already having a layer
    // whose shader is an image.
    auto* image = static_cast<ShaderImage*>(woodMaterial->colorChannel().lastLayerWithImage()->rgbShader());
    // The test never creates wood.png. What matters is that the map object exists and belongs to
    // the right scene, not that it has pixels.
    image->setSource((data.root() + "/wood.png").c_str());
    image->ensureImageMap(desk->scene());
    woodMaterial->colorChannel().layerAt(0)->blendingAmount = 0.4;
    VellStyle* edge = addMaterial("Edge", 0.9f);
    auto* edgeMaterial = static_cast<MaterialX*>(edge->member());
    edgeMaterial->setMaterialStyle(MaterialX::kFresnel);
    edgeMaterial->setFresnelStart(0.2);
    edgeMaterial->reflectivityChannel().falloffEnd = 0.7;
    desk->manager->saveMaterialSwatches(nullptr, false);
    // The first reading renders the thumbnails the files lacked and writes them in.
    restart();
    // In bin order, the order of the addMaterial() calls; texts and nodes below run parallel to
    // it.
    const char* names[] = {"Plain", "Wood", "Edge"};
    std::vector<std::string> texts;
    std::vector<ino_t> nodes;
    for (const char* name : names) {
        texts.push_back(fileText(folder() + "/" + name + ".ovm"));
        nodes.push_back(inodeOf(folder() + "/" + name + ".ovm"));
    }

    // By now each file has its thumbnail, so this reading has nothing to render. The inodes taken
    // above are the measure of that.
    restart();
    ASSERT_EQ(listNames(materials().list()), (std::vector<std::string>{"Plain", "Wood", "Edge"}));
    auto* read = static_cast<MaterialX*>(materials().list().at(1)->member());
    ASSERT_EQ(read->colorChannel().layerCount(), 1);
    auto* readImage = static_cast<const ShaderImage*>(read->colorChannel().layerAt(0)->rgbShader());
    ASSERT_NE(readImage->imageMap(), nullptr);
    // The map has to belong to the current scene, as its material does, and not to the one the
    // file was read into.
    EXPECT_EQ(readImage->imageMap()->scene(), desk->scene());
    // The reading rendered nothing, so it wrote nothing.
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(inodeOf(folder() + "/" + names[i] + ".ovm"), nodes[i]) << names[i];
    // Saved again, each file's scene is the one it held (the thumbnail is coded afresh, a lossy coding).
    for (int i = 0; i < materials().list().count(); ++i) materials().list().at(i)->setThumbnailDirty(false);
    // Setting the dirty flag, even to false, is how the loop above prepares this save; the
    // comparison below then covers freshly written text.
    desk->manager->saveMaterialSwatches(nullptr, false);
    // Cuts away all that stands before the scene block, the thumbnail included. When the block is
    // not found, find() gives npos, and the min turns that into the text's length, so the result
    // is empty where substr would otherwise throw.
    const auto sceneOf = [](const std::string& text) {
        return text.substr(std::min(text.find(" begin SceneX"), text.size()));
    };
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::string text = fileText(folder() + "/" + names[i] + ".ovm");
        ASSERT_NE(text.find("JPEGBinaryThumbnail"), std::string::npos) << names[i];
        EXPECT_EQ(sceneOf(text), sceneOf(texts[i])) << names[i];
        // Two texts without a scene block would both be cut to nothing and compare equal, so the
        // empty result is ruled out separately.
        EXPECT_FALSE(sceneOf(text).empty());
    }
    // A reload over the library replaces every swatch without leaving the old materials behind.
    ASSERT_EQ(desk->manager->loadMaterialSwatches(nullptr, true, false), 0);
    EXPECT_EQ(listNames(materials().list()), (std::vector<std::string>{"Plain", "Wood", "Edge"}));
    // A "Wood" left over from before the reload would hold the name and leave a numbered second
    // one in the scene.
    EXPECT_EQ(desk->scene()->findMember("Wood.1"), nullptr);
}

// Swatch materials are members of the scene, so closing it must empty the list and clear the
// editor's pointer as well; the libraries are then filled again from disk for the next scene.
TEST_F(SwatchStorage, ClosingTheSceneReleasesTheSwatchesItsMembersCarry) {
    addMaterial("Kept", 0.4f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    // The editor shows a swatch that is about to go with the scene. If closing left this pointer
    // alone, it would point at a released record.
    desk->libraries->panels().materialEditor = materials().list().at(0);
    desk->manager->closeScene(true, true);
    EXPECT_EQ(materials().list().count(), 0);
    EXPECT_EQ(desk->libraries->panels().materialEditor, nullptr);
    // The order counts: the loaded materials become members of the current scene, so that scene
    // must be adopted and set up before the libraries are read.
    desk->manager->adoptScene(std::make_unique<SceneX>("Next"));
    desk->manager->ensureSceneSetup();
    desk->manager->loadSwatchLibraries(true);
    ASSERT_EQ(materials().list().count(), 1);
    EXPECT_EQ(materials().list().at(0)->member()->scene(), desk->scene());
}

// Saves the library twice with one colour changed in between, and uses the inodes to see which
// files the second save replaced.
TEST_F(SwatchStorage, UnchangedFilesAreNotRewritten) {
    addMaterial("Steady", 0.5f);
    VellStyle* changing = addMaterial("Changing", 0.5f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    const ino_t steady = inodeOf(folder() + "/Steady.ovm"), indexNode = inodeOf(index());
    const ino_t before = inodeOf(folder() + "/Changing.ovm");
    static_cast<MaterialX*>(changing->member())->setBaseColor(0.1f, 0.9f, 0.1f, 1.0f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    EXPECT_EQ(inodeOf(folder() + "/Steady.ovm"), steady);
    // The index holds only names in bin order, and a change of colour alters neither.
    EXPECT_EQ(inodeOf(index()), indexNode);
    // A new inode also shows that a changed swatch is stored as a new file put in the old one's
    // place, not written over the old bytes.
    EXPECT_NE(inodeOf(folder() + "/Changing.ovm"), before);
}

TEST_F(SwatchStorage, FolderFilesFollowTheIndexAndMissingOnesAreSkipped) {
    addMaterial("Alpha", 0.1f);
    addMaterial("Beta", 0.2f);
    addMaterial("Gamma", 0.3f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    // Gamma leaves the index, which names a file that is gone, holds hostile lines and a line too long for a name.
    const std::string longLine(300, 'L');
    // The index decides the order of the files it names, so Beta comes before Alpha. Gamma has a
    // file but no line and is appended after them; blank, missing, hidden, path-like and overlong
    // lines add nothing.
    writeFileText(index(), "Beta\n\nGone\n../Escape\n/etc/passwd\n.hidden\n" + longLine + "\nAlpha\n");
    fs::create_directories(data.root() + "/Orvalis/Kinemora 5/Orvalis Swatches");
    // This is the file "../Escape" would reach from the kind's folder. It really exists, so its
    // absence from the list shows that the name was refused and not merely not found.
    writeFileText(data.root() + "/Orvalis/Kinemora 5/Orvalis Swatches/Escape.ovm", "ThumbnailSize 1 1\n");
    restart();
    EXPECT_EQ(listNames(materials().list()), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
    EXPECT_TRUE(desk->told.empty());
    // Nothing was written outside the kind's folder, and the file beside it was not read.
    EXPECT_EQ(folderFiles(data.root() + "/Orvalis/Kinemora 5/Orvalis Swatches"),
              (std::vector<std::string>{"Escape.ovm", "Material Swatches"}));
}

// Missing files are passed over silently however many lines name them: no swatch, and not one
// message for a hundred thousand lines.
TEST_F(SwatchStorage, AHundredThousandIndexLinesOfMissingFilesAddNothing) {
    fs::create_directories(folder());
    std::string lines;
    for (int i = 0; i < 100000; ++i) lines += "Missing " + std::to_string(i) + "\n";
    writeFileText(index(), lines);
    restart();
    EXPECT_EQ(materials().list().count(), 0);
    EXPECT_TRUE(desk->told.empty());
}

TEST_F(SwatchStorage, AFileWithoutAMaterialIsReportedAndAddsNothing) {
    fs::create_directories(folder());
    // The scene block is well formed but holds no material, so the file can be read and still has
    // no swatch to give.
    writeFileText(folder() + "/Empty.ovm", "begin SceneX\nname \"Material Swatch\"\nend SceneX\n");
    restart();
    EXPECT_EQ(materials().list().count(), 0);
    // Exactly one message, naming the file with its extension, in contrast to index lines without
    // a file, which are skipped in silence.
    ASSERT_EQ(desk->told.size(), 1u);
    EXPECT_EQ(desk->told[0], "\rUnable to load Material swatch: Empty.ovm");
}

// When a loaded swatch and a scene member want the same name, the swatch gets it and the member is
// renamed, so the library's names stay those of its files.
TEST_F(SwatchStorage, ALoadedSwatchTakesItsNameFromAMemberOfTheScene) {
    addMaterial("Chrome", 0.7f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    // Not restart(), which would load at once: the other "Chrome" has to be in the scene before
    // the library is read.
    desk = std::make_unique<SwatchDesk>();
    auto* other = new MaterialX(desk->scene(), "Chrome");
    other->setMaterialStyle(MaterialX::kAbsolute);
    // Kept, as a material something uses: the purge after the library's reset leaves it.
    other->setKeep(1);
    ASSERT_EQ(desk->manager->loadMaterialSwatches(nullptr, true, false), 0);
    ASSERT_EQ(materials().list().count(), 1);
    VellStyle* loaded = materials().list().at(0);
    EXPECT_STREQ(loaded->name(), "Chrome");
    // The swatch has its own material from the file; it did not simply take over the scene's
    // member of that name.
    EXPECT_NE(loaded->member(), other);
    EXPECT_STRNE(other->name(), "Chrome");
}

TEST_F(SwatchStorage, SwatchesAScenebroughtAreAddedAndReported) {
    addMaterial("OnDisk", 0.3f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    // These two are binned after the save, so they have no files, which is the state the library
    // is in after a scene brought swatches of its own.
    addMaterial("Brought 1", 0.6f);
    addMaterial("Brought 2", 0.9f);
    desk->manager->addSwatchesFromScene();
    ASSERT_EQ(desk->told.size(), 1u);
    // Only the two swatches without files are counted; "OnDisk" is not reported again.
    EXPECT_EQ(desk->told[0], "\rNew swatches have been found and added:\r- Materials (2)\r");
    EXPECT_TRUE(fs::exists(folder() + "/Brought 1.ovm"));
    EXPECT_TRUE(fs::exists(folder() + "/Brought 2.ovm"));
    EXPECT_EQ(materials().list().count(), 3);
}

// Runs the same reading twice, with the report on and then off. With it off the swatch is neither
// announced nor stored.
TEST_F(SwatchStorage, ReadingASceneFileAddsTheSwatchesItBroughtUnlessAskedToStayQuiet) {
    struct Case {
        bool reportOff;
        bool added;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.reportOff ? "report off" : "report on");
        desk = std::make_unique<SwatchDesk>();
        // Each case begins with an empty folder; the Brought.ovm stored by the first case would
        // otherwise make the second one fail.
        std::filesystem::remove_all(folder());
        addMaterial("OnDisk", 0.3f);
        desk->manager->saveMaterialSwatches(nullptr, false);
        addMaterial("Brought", 0.6f);
        const std::string path = data.root() + "/brought.ova";
        // The scene file holds no swatch. The one to be found is "Brought", binned above after the
        // save, and reading any scene file sets off the search for such swatches.
        writeFileText(path, "GroundPlane 1 5\n");
        VellSceneManager::ReadOptions read;
        read.newSwatchReportOff = c.reportOff;
        ASSERT_EQ(desk->manager->readSceneFile(path.c_str(), read), 0);
        // The file on disk, not the list, shows whether the swatch was added, since "Brought" was
        // in the bins before the reading.
        EXPECT_EQ(fs::exists(folder() + "/Brought.ovm"), c.added);
        if (c.added) {
            ASSERT_EQ(desk->told.size(), 1u);
            EXPECT_EQ(desk->told[0], "\rNew swatches have been found and added:\r- Materials (1)\r");
        } else {
            EXPECT_TRUE(desk->told.empty());
        }
    }
}

// Exports seven swatches, imports them over themselves with everything replaced, and expects
// names, order and colours to be the same both in memory and after a restart.
TEST_F(SwatchStorage, ExportThenImportReplacingAllKeepsEverySwatch) {
    std::vector<std::string> written;
    for (int i = 0; i < 7; ++i) {
        written.push_back("Glass " + std::to_string(i));
        addMaterial(written.back().c_str(), 0.1f * static_cast<float>(i));
    }
    desk->manager->saveMaterialSwatches(nullptr, false);
    const std::string exported = projectTempPath("materials.export");
    ASSERT_EQ(materials().exportLibrary(exported.c_str()), 0);
    EXPECT_NE(fileText(exported).find("Name \"Glass 6\""), std::string::npos);

    // The materials of the removed swatches stay in the scene (as the closed docks keep them): their clash is
    // answered "Replace old".
    desk->answers = {1};
    ASSERT_EQ(materials().importLibrary(exported.c_str(), true), 0);
    // One answer serves the whole import: seven names clash, yet the user is asked once.
    EXPECT_EQ(desk->asked.size(), 1u);
    EXPECT_EQ(listNames(materials().list()), written);
    for (int i = 0; i < materials().list().count(); ++i) {
        auto* material = dynamic_cast<MaterialX*>(materials().list().at(i)->member());
        ASSERT_NE(material, nullptr);
        EXPECT_NEAR(material->baseColor().r, 0.1f * static_cast<float>(i), 1e-6);
    }
    // The removed files went to the trash before the imported ones were stored again.
    EXPECT_TRUE(fs::exists(data.root() + "/Trash/files/Glass 0.ovm"));
    // Checked together with the trash above: the old file was moved there and the imported swatch
    // then got a new file of the same name.
    EXPECT_TRUE(fs::exists(folder() + "/Glass 0.ovm"));
    // The import has stored files and index by itself; no save is called before this restart.
    restart();
    EXPECT_EQ(listNames(materials().list()), written);
}

// The swatch shown in the editor must survive a replacing import in two cases: a binned one the
// file brings again, and a hidden one it does not bring.
TEST_F(SwatchStorage, AReplacingImportLeavesTheEditorsMaterialInTheScene) {
    constexpr int kPurgeUnusedObjects = 1;
    // The editor shows a binned swatch the file brings again: it shows the one that replaced it.
    VellStyle* gold = addMaterial("Gold", 0.8f);
    const std::string exported = projectTempPath("editor.export");
    ASSERT_EQ(materials().exportLibrary(exported.c_str()), 0);
    desk->libraries->panels().materialEditor = gold;
    desk->answers = {1};
    ASSERT_EQ(materials().importLibrary(exported.c_str(), true), 0);
    // Read afresh from the panel: the import removes the old swatches, so "gold" must not be used
    // from here on.
    VellStyle* shown = desk->libraries->panels().materialEditor;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, materials().list().findByName("Gold"));
    ASSERT_NE(shown->member(), nullptr);
    EXPECT_EQ(shown->member()->keep(), 1);
    // The purge is the real proof of the keep count above: a material nobody holds would vanish
    // here, and findMaterial would give null.
    desk->scene()->purgeUnused(kPurgeUnusedObjects, true);
    EXPECT_NE(desk->scene()->findMaterial("Gold"), nullptr);

    // A hidden swatch nothing uses, shown in the editor, stays in the scene through an import that brings nothing.
    materials().removeSwatches(false, true);
    // Written over the first export, now from a library without swatches, so the next import has
    // nothing to bring.
    ASSERT_EQ(materials().exportLibrary(exported.c_str()), 0);
    VellStyle* loose = materials().addHiddenSwatch(new MaterialX(desk->scene(), "Loose"));
    ASSERT_NE(loose, nullptr);
    // With a count of 0 the purge would take this material. The import has to raise it to 1
    // because the editor still shows the swatch.
    ASSERT_EQ(loose->member()->keep(), 0);
    desk->libraries->panels().materialEditor = loose;
    ASSERT_EQ(materials().importLibrary(exported.c_str(), true), 0);
    EXPECT_EQ(desk->libraries->panels().materialEditor, loose);
    EXPECT_EQ(loose->member()->keep(), 1);
    desk->scene()->purgeUnused(kPurgeUnusedObjects, true);
    EXPECT_NE(desk->scene()->findMaterial("Loose"), nullptr);
}

// Imports a name already in use twice without replacing the library, answered 3 and then 2, and
// follows the number of swatches: one stays one, then becomes two.
TEST_F(SwatchStorage, AnImportAnsweredIgnoreNewChangesNothing) {
    addMaterial("Shared", 0.2f);
    const std::string exported = projectTempPath("clash.export");
    ASSERT_EQ(materials().exportLibrary(exported.c_str()), 0);
    desk->answers = {3};
    ASSERT_EQ(materials().importLibrary(exported.c_str(), false), 0);
    EXPECT_EQ(desk->asked.size(), 1u);
    EXPECT_EQ(listNames(materials().list()), (std::vector<std::string>{"Shared"}));
    // "Rename new" keeps both.
    desk->answers = {2};
    ASSERT_EQ(materials().importLibrary(exported.c_str(), false), 0);
    EXPECT_EQ(materials().list().count(), 2);
}

// Imported styles must not land in bins already taken. Three styles are exported and imported
// again beside themselves under new names.
TEST_F(SwatchStorage, LightingStylesImportBelowTheRowsInUse) {
    VellLightingStyleManager& styles = desk->libraries->lightingStyles();
    for (const char* name : {"Dawn", "Noon", "Dusk"}) {
        auto* style = new VellLightingStyle(desk->scene(), desk->scene());
        style->rename(name);
        styles.list().add(styles.adopt(style), VellStyle::kAutomaticBin, VellStyle::kAutomaticBin);
    }
    const std::string exported = projectTempPath("lighting.export");
    ASSERT_EQ(styles.exportLibrary(exported.c_str()), 0);
    // Lighting styles stand one to a row here, unlike the materials' five, so three styles fill
    // rows 0 to 2.
    ASSERT_EQ(styles.list().rows(), 3);
    desk->answers = {2};
    ASSERT_EQ(styles.importLibrary(exported.c_str(), false), 0);
    ASSERT_EQ(styles.list().count(), 6);
    // The imported styles are the last three in the list, and the first free row is 3.
    for (int i = 3; i < 6; ++i) EXPECT_GE(styles.list().at(i)->binRow(), 3);
}

} // namespace

// A swatch file cut inside its member's blocks is not taken and the user hears of the cut; the whole file loads
// without a word.
TEST_F(SwatchStorage, ASwatchFileCutInsideItsBlocksIsToldAndNotTaken) {
    addMaterial("Brass", 0.7f);
    desk->manager->saveMaterialSwatches(nullptr, false);
    const std::string path = folder() + "/Brass.ovm";
    const std::string whole = fileText(path);
    // The member's blocks: from the first opening to the last end line.
    const std::size_t opened = whole.find(" begin ");
    const std::size_t closed = whole.rfind(" end ");
    // Both places have to be found before they are used: npos in the arithmetic below would give
    // meaningless cuts.
    ASSERT_NE(opened, std::string::npos);
    ASSERT_NE(closed, std::string::npos);
    for (int part = 1; part < 8; ++part) {
        // Cuts at each eighth between the two places, ends left out: for blocks of 800 characters,
        // 100, 200 and so on to 700 past the opening. Part 0 would cut before any block is open,
        // which is a different case.
        const std::size_t at = opened + (closed - opened) * part / 8;
        writeFileText(path, whole.substr(0, at));
        restart();
        EXPECT_EQ(materials().list().count(), 0) << "cut at " << at;
        // restart() brings a new desk each time, so a message found here belongs to this cut and
        // not to an earlier one.
        EXPECT_FALSE(desk->told.empty()) << "cut at " << at;
    }
    // The same bytes put back load quietly, so the failures above came from the cuts alone.
    writeFileText(path, whole);
    restart();
    EXPECT_EQ(listNames(materials().list()), std::vector<std::string>{"Brass"});
    EXPECT_TRUE(desk->told.empty());
}
