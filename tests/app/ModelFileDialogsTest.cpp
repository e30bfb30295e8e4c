// The model import and export dialogs and the dispatch to the readers and writers of the six formats, driven as
// a user drives them (the dialogs answered), with files of Debian's assimp-testmodels as input and assimp
// reading what the export writes.
#include "FileDialogScript.h"
#include "ObjectManagerFixture.h"
#include "app/ExchangeNotesAlert.h"
#include "app/ModelFileChoices.h"
#include "exchange/ExchangeNotes.h"
#include "extrude/ObjectX.h"
#include "geometry/MeshConversions.h"
#include "geometry/PackedObjDB.h"
#include "scene/Root.h"
#include "toolkit/ovFilePicker.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Ends in a slash, because file names are appended to it as plain strings.
const std::string kModels = "/usr/share/assimp/models/";

// One file stands for the whole package here. The import test still checks each file it reads, so
// a partly installed package skips single files instead of failing.
bool haveModels() {
    return access((kModels + "OBJ/box.obj").c_str(), R_OK) == 0;
}

class ModelFiles : public ObjectManagerTest {
protected:
    void SetUp() override {
        ObjectManagerTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests of one process share the name, which works because TearDown removes the
        // folder before the next SetUp.
        folder = fs::temp_directory_path() / ("model-files-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // Each test starts from the choices of a fresh program.
        objects->modelFileChoices() = ModelFileChoices{};
    }
    void TearDown() override {
        // The files go first, while the fixture below is still whole; the base class is torn down
        // last, in the reverse order of SetUp.
        fs::remove_all(folder);
        ObjectManagerTest::TearDown();
    }
    // Builds the path and creates nothing, so a test can also use it to check that a file was not
    // written.
    std::string file(const std::string& name) const { return (folder / name).string(); }

    // A sphere on a track of its own, as a user's scene holds its objects.
    ObjectP* trackedSphere(const char* name) {
        // The track made here is found under the sphere's name with " Track" added, as in "Ball
        // Track".
        ObjectP* made = sphere(name);
        trackFor(made);
        return made;
    }

    fs::path folder;
    FileDialogScript dialogs;
};

// Returns the vertices of all meshes in file order, one mesh after the other. A file that assimp
// can't read gives an empty vector, so callers must check for that before comparing. The positions
// are copied out because the importer owns the scene and frees it on return.
std::vector<aiVector3D> assimpPositions(const std::string& path) {
    Assimp::Importer importer;
    // Flag 0 asks for no post-processing. Joining or reordering vertices would break the
    // comparison of two files index by index.
    const aiScene* read = importer.ReadFile(path, 0);
    std::vector<aiVector3D> out;
    if (read == nullptr) return out;
    for (unsigned m = 0; m < read->mNumMeshes; ++m)
        for (unsigned v = 0; v < read->mMeshes[m]->mNumVertices; ++v) out.push_back(read->mMeshes[m]->mVertices[v]);
    return out;
}

} // namespace

// Import ignores the case of an extension, export does not: ".DXF" imports as 4 and exports as -1.
// Length counts in both directions, so ".objx" and ".dxfab" match nothing although their first
// four characters are those of a known format.
TEST(ModelFormatTable, ImportExtensionsFoldOnlyTheirFirstFourCharacters) {
    struct Case {
        const char* extension;
        int import;
        int exported;
    };
    const Case cases[] = {
        {".ovo", 0, 0},    {".fac", 1, 1},     {".c4d", 2, 2},  {".obj", 3, 3},  {".dxf", 4, 4},  {".lwo", 5, 5},
        {".3ds", 6, 6},    {".fbx", 7, 7},     {".DXF", 4, -1}, {".Obj", 3, -1}, {".3DS", 6, -1}, {".objx", -1, -1},
        {".OBJX", -1, -1}, {".dxfab", -1, -1}, {"", -1, -1},    {".ai", -1, -1}, {".", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modelFormatOfImportExtension(c.extension), c.import) << c.extension;
        EXPECT_EQ(modelFormatOfExportExtension(c.extension), c.exported) << c.extension;
    }
    // A dot in a folder name is no extension, and of several dots in a file name the last one
    // counts. The case is kept as written; folding is left to the import lookup.
    EXPECT_STREQ(modelFileExtension("/a.b/model"), "");
    EXPECT_STREQ(modelFileExtension("/a/model.tar.DXF"), ".DXF");
    // Codes without a label of their own give "Unknown", be they a listed format such as 7 (.fbx)
    // or a negative number, so the label is never null.
    EXPECT_STREQ(modelTypeLabel(1), "FACT");
    EXPECT_STREQ(modelTypeLabel(7), "Unknown");
    EXPECT_STREQ(modelTypeLabel(-3), "Unknown");
}

TEST_F(ModelFiles, AnUpperCaseExtensionIsAcceptedAndItsFilterRemembered) {
    const std::string path = file("walls.DXF");
    std::ofstream(path) << "0\nEOF\n";
    // The check runs while the dialog is open, before the answer is given. A fresh set of choices
    // opens on all formats.
    dialogs.choose(
        path, [](HWND dialog) { EXPECT_EQ(FileDialogScript::text(dialog, kFileDialogTypeButton), "All formats"); });
    char chosen[ovFileSpec::kTextSize] = {};
    // Starts on a value that is no format, so the check below proves that the call stored the
    // code.
    int code = -1;
    ASSERT_EQ(objects->chooseModelFile(chosen, code), 0);
    EXPECT_EQ(code, kModelDxf);
    EXPECT_EQ(std::string(chosen), path);

    // The next import opens on the format imported last; a cancel changes nothing.
    dialogs.cancel([](HWND dialog) {
        EXPECT_EQ(FileDialogScript::text(dialog, kFileDialogTypeButton), "Autocad Models (*.dxf)");
    });
    EXPECT_EQ(objects->chooseModelFile(chosen, code), VellObjectManager::kDialogCancelled);
    EXPECT_EQ(objects->modelFileChoices().importCode, kModelDxf);
    EXPECT_TRUE(dialogs.alerts().empty());
    // The cancelled dialog is in the list of titles too, so two entries prove that both calls
    // opened one.
    EXPECT_EQ(dialogs.titles(), (std::vector<std::string>{"Select 3D Object to Import", "Select 3D Object to Import"}));
}

// ".DXFAB" begins with a known extension once its case is folded. It has to be refused all the
// same, with the alert quoting it in the case the user typed, and the refusal must not change the
// remembered format.
TEST_F(ModelFiles, AFiveLetterExtensionIsRefusedWithTheAlert) {
    const std::string path = file("walls.DXFAB");
    std::ofstream(path) << "0\nEOF\n";
    dialogs.choose(path);
    char chosen[ovFileSpec::kTextSize] = {};
    int code = -1;
    EXPECT_EQ(objects->chooseModelFile(chosen, code), VellObjectManager::kWrongKind);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rUnable to open file with extension: .DXFAB\r\rBe sure to select the correct file "
                                   "type\rin the import dialog.\r");
    EXPECT_EQ(objects->modelFileChoices().importCode, kModelAllFormats);
}

TEST_F(ModelFiles, AnFbxFilePassesTheDialogAndFailsAsUnknown) {
    const std::string path = file("rig.fbx");
    std::ofstream(path) << "Kaydara FBX Binary";
    // Filled beforehand so that "Unknown" below proves the label is written even when the import
    // fails.
    char label[64] = "unset";
    DynArray<Object*> made;
    // Called directly, without the dialog. The alerts are counted after both imports and come to
    // one in all.
    EXPECT_EQ(objects->importModelFile(kModelFbx, label, path.c_str(), scene->root(), made), -1);
    EXPECT_STREQ(label, "Unknown");
    EXPECT_EQ(made.count(), 0);

    dialogs.choose(path);
    EXPECT_EQ(objects->import3DModel(nullptr, nullptr, nullptr, false), -1);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_NE(dialogs.alerts()[0].find("This Unknown file was unable to be imported."), std::string::npos);
}

TEST_F(ModelFiles, AFileWithNoUsableObjectShowsText260AndLeavesNothingSelected) {
    const std::string path = file("empty.obj");
    std::ofstream(path) << "# written by a modeller that saved nothing\nmtllib none.mtl\n";
    // Something is selected before the import, otherwise the count of 0 at the end would prove
    // nothing.
    select({trackedSphere("Ball")});
    dialogs.choose(path);
    EXPECT_EQ(objects->import3DModel(nullptr, nullptr, nullptr, false), -1);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_EQ(dialogs.alerts()[0], "\rNo valid objects were found in this file.\rPerhaps the wrong format was "
                                   "selected,\ror the file is of an unsupported version.");
    EXPECT_EQ(scene->selectionCount(), 0);
}

TEST_F(ModelFiles, ExportingOnlyTopLevelNullsGives203AndKeepsTheRootScale) {
    trackedSphere("Ball");
    // The track alone is selected. The sphere below it is not, so the export finds nothing to
    // write although the scene holds geometry.
    select({scene->findObject("Ball Track")});
    ASSERT_NE(scene->findObject("Ball Track"), nullptr);
    objects->modelFileChoices().exportCode = kModelObj;
    // The callback works on the open dialog: the scope goes to the selection and the scale to 50
    // percent. A scale other than 100 is needed here, since otherwise a root left scaled would go
    // unnoticed.
    dialogs.choose(file("nulls.obj"), [](HWND dialog) {
        SendMessageA(GetDlgItem(dialog, 1012), WM_KEYDOWN, VK_SPACE, 0); // "Selected Objects"
        SetDlgItemTextA(dialog, 1017, "50");
    });
    EXPECT_EQ(objects->export3DObjects(), VellObjectManager::kNothingToActOn);
    // The scope chosen in the dialog is kept even though the export itself came to nothing.
    EXPECT_EQ(objects->modelFileChoices().exportScope, 1);
    const Vector3& scale = scene->root()->transform().scale();
    EXPECT_EQ(scale.x, 1.0);
    EXPECT_EQ(scale.y, 1.0);
    EXPECT_EQ(scale.z, 1.0);
    EXPECT_FALSE(fs::exists(file("nulls.obj")));
}

TEST_F(ModelFiles, AnExportAtHalfScaleHalvesEveryCoordinateAssimpReads) {
    ObjectP* ball = trackedSphere("Ball");
    // Away from the origin, so that scaling the sphere about its own centre would fail: at half
    // scale the centre's x must go from 30 to 15, not stay at 30.
    ball->transform().setTranslate(Vector3(30, -12, 7));
    objects->modelFileChoices().exportCode = kModelObj;
    dialogs.choose(file("full.obj"));
    ASSERT_EQ(objects->export3DObjects(), 0);
    dialogs.choose(file("half.obj"), [](HWND dialog) { SetDlgItemTextA(dialog, 1017, "50"); });
    ASSERT_EQ(objects->export3DObjects(), 0);
    // The dialog takes percent and the stored choice is a factor: 50 becomes 0.5.
    EXPECT_DOUBLE_EQ(objects->modelFileChoices().exportScale, 0.5);

    const std::vector<aiVector3D> full = assimpPositions(file("full.obj"));
    const std::vector<aiVector3D> half = assimpPositions(file("half.obj"));
    ASSERT_FALSE(full.empty());
    // Equal counts are what allow the loop to pair vertices by index.
    ASSERT_EQ(full.size(), half.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_NEAR(half[i].x, full[i].x / 2, 1e-3) << i;
        EXPECT_NEAR(half[i].y, full[i].y / 2, 1e-3) << i;
        EXPECT_NEAR(half[i].z, full[i].z / 2, 1e-3) << i;
    }
    EXPECT_EQ(scene->root()->transform().scale().x, 1.0);
}

TEST_F(ModelFiles, AWriterThatFailsOrThrowsLeavesTheRootScaleAsItWas) {
    trackedSphere("Ball");
    // Three different values, none of them 1, tell a root scale that was put back from one that
    // was merely reset to 1 or filled from a single axis.
    scene->root()->transform().setScale(Vector3(2, 3, 4));
    struct Writer {
        const char* what;
        ModelFileWriter write;
    };
    double seenScale = 0;
    // Three ways for a writer to end badly. The thrown null pointer is no std::exception, so a
    // handler for that type alone would let it escape and leave the root scaled. The first writer
    // also notes the scale it finds: a root x of 2 at 50 percent gives 1.0.
    const Writer writers[] = {
        {"throws",
         [&](const ModelExportRequest&, DynArray<Object*>&) -> int {
             seenScale = scene->root()->transform().scale().x;
             throw std::runtime_error("the disk went away");
         }},
        {"throws null", [](const ModelExportRequest&, DynArray<Object*>&) -> int { throw nullptr; }},
        {"fails", [](const ModelExportRequest&, DynArray<Object*>&) { return -1; }},
    };
    for (const Writer& writer : writers) {
        objects->setModelFileWriter(writer.write);
        objects->modelFileChoices().exportCode = kModelObj;
        dialogs.choose(file("broken.obj"), [](HWND dialog) { SetDlgItemTextA(dialog, 1017, "50"); });
        // An exception must come back as the same -1 as a plain failure and must not leave the
        // export.
        EXPECT_EQ(objects->export3DObjects(), -1) << writer.what;
        const Vector3& scale = scene->root()->transform().scale();
        EXPECT_EQ(scale.x, 2.0) << writer.what;
        EXPECT_EQ(scale.y, 3.0) << writer.what;
        EXPECT_EQ(scale.z, 4.0) << writer.what;
    }
    // The writer saw the scene scaled while it wrote.
    EXPECT_DOUBLE_EQ(seenScale, 1.0);
}

TEST_F(ModelFiles, EverySixFormatsRoundTripsThroughTheDispatcher) {
    ObjectP* ball = trackedSphere("Ball");
    // The sphere's pole faces that close onto one point have no area: no format writes those.
    PackedObjDB withArea;
    // Counts the polygons that can survive an export. The two assertions below make sure that the
    // cleaning dropped some faces but not all, since otherwise the count would be no real lower
    // bound.
    cleanFaceCorners(*ball->evaluateGeometry(1, nullptr), withArea, KeptPolygons::kFacesOnly);
    const int ballPolygons = withArea.polygonCount();
    ASSERT_GT(ballPolygons, 0);
    ASSERT_LT(ballPolygons, ball->evaluateGeometry(1, nullptr)->polygonCount());
    struct Format {
        int code;
        const char* name;
    };
    for (const Format& format :
         {Format{kModelOwnObjects, "ball.ovo"}, Format{kModelFact, "ball.fac"}, Format{kModelC4D, "ball.c4d"},
          Format{kModelObj, "ball.obj"}, Format{kModelDxf, "ball.dxf"}, Format{kModelLwo, "ball.lwo"},
          Format{kModel3ds, "ball.3ds"}}) {
        objects->modelFileChoices().exportCode = format.code;
        dialogs.choose(file(format.name));
        ASSERT_EQ(objects->export3DObjects(), 0) << format.name;
        ASSERT_TRUE(fs::exists(file(format.name))) << format.name;
        // A scene of its own for each format, so that what is read back doesn't mix with the
        // sphere being exported.
        SceneX target("read back");
        char label[64] = {};
        DynArray<Object*> made;
        EXPECT_EQ(objects->importModelFile(format.code, label, file(format.name).c_str(), target.root(), made), 0)
            << format.name;
        EXPECT_STREQ(label, modelTypeLabel(format.code));
        int polygons = 0;
        for (Object* object : made) {
            PackedObjDB* mesh = object->evaluateGeometry(1, nullptr);
            // Objects without geometry give a null mesh and count as no polygons.
            polygons += mesh != nullptr ? mesh->polygonCount() : 0;
            // The class code has to be tested before the cast, because the list holds plain Object
            // pointers and static_cast checks nothing at run time.
            if (object->classCode() == 1) {
                EXPECT_TRUE(static_cast<ObjectP*>(object)->storedMesh().flags & PackedObjDB::kHasTexCoords);
            }
        }
        // A lower bound, not an equality: a format such as 3DS holds triangles only, so a
        // four-cornered face comes back as two.
        EXPECT_GE(polygons, ballPolygons) << format.name;
    }
    // FBX is offered but writes nothing.
    objects->modelFileChoices().exportCode = kModelFbx;
    dialogs.choose(file("ball.fbx"));
    // The result is 0, the same as for a written file, so only the missing file shows that nothing
    // was exported.
    EXPECT_EQ(objects->export3DObjects(), 0);
    EXPECT_FALSE(fs::exists(file("ball.fbx")));
}

TEST_F(ModelFiles, FilesOfOtherProgramsImportThroughTheDispatcher) {
    if (!haveModels()) GTEST_SKIP() << "assimp-testmodels not installed";
    for (const char* name : {"OBJ/box.obj", "3DS/fels.3ds", "LWO/LWO2/boxuv.lwo", "DXF/PinkEggFromLW.dxf"}) {
        const std::string path = kModels + name;
        if (access(path.c_str(), R_OK) != 0) continue;
        // The code is derived from the path, since importModelFile goes by the code it is given.
        const int code = modelFormatOfImportExtension(modelFileExtension(path.c_str()));
        SceneX target("models");
        char label[64] = {};
        DynArray<Object*> made;
        EXPECT_EQ(objects->importModelFile(code, label, path.c_str(), target.root(), made), 0) << name;
        EXPECT_GT(made.count(), 0) << name;
        // What the import lists must hang directly below the root that was passed in, here that of
        // a separate scene.
        for (Object* object : made) EXPECT_EQ(object->parent(), target.root()) << name;
    }
}

// What a reader leaves for the user reaches the alert once the import is over: here the LINE the DXF reader
// skipped. A plain OBJ import says nothing: its done line is progress, not news.
TEST_F(ModelFiles, TheReadersMessagesReachTheAlert) {
    // DXF is a list of group codes and values on alternating lines. The 3DFACE has corners
    // (0,0,0), (1,0,0), (0,1,0) and again (0,1,0), which is how DXF writes a triangle. The LINE
    // after it makes no object, so one object and one message are expected.
    const std::string path = file("mixed.dxf");
    std::ofstream(path)
        << "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
           "12\n0\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n"
           "31\n1\n0\nENDSEC\n0\nEOF\n";
    char label[16] = {};
    DynArray<Object*> made;
    EXPECT_EQ(objects->importModelFile(kModelDxf, label, path.c_str(), scene->root(), made), 0);
    EXPECT_EQ(made.count(), 1);
    ASSERT_EQ(dialogs.alerts().size(), 1u);
    EXPECT_NE(dialogs.alerts()[0].find("1 LINE left out of '" + path + "'"), std::string::npos) << dialogs.alerts()[0];

    const std::string obj = file("one.obj");
    std::ofstream(obj) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    DynArray<Object*> more;
    EXPECT_EQ(objects->importModelFile(kModelObj, label, obj.c_str(), scene->root(), more), 0);
    // The list of alerts grows over the whole test, so a count still at 1 means that the OBJ
    // import added none.
    EXPECT_EQ(dialogs.alerts().size(), 1u);
}

TEST(ExchangeNotesAlert, ShowsTheFirstMessagesAndCountsTheRest) {
    ExchangeNotes notes;
    EXPECT_EQ(exchangeNotesText(notes), "");
    // A done line alone gives an empty text, the same as no notes at all.
    notes.add("OBJ import done.");
    EXPECT_EQ(exchangeNotesText(notes), "");
    // Three more notes than are shown, numbered from 0. The done line added before must take no
    // place among them: if it did, the last shown note would be one lower and the rest would count
    // 4 instead of 3.
    for (int i = 0; i < kShownExchangeNotes + 3; ++i) notes.add("note %d", i);
    const std::string text = exchangeNotesText(notes);
    EXPECT_EQ(text.find("\rnote 0\rnote 1\r"), 0u) << text;
    EXPECT_NE(text.find("note " + std::to_string(kShownExchangeNotes - 1)), std::string::npos);
    EXPECT_EQ(text.find("note " + std::to_string(kShownExchangeNotes)), std::string::npos);
    EXPECT_NE(text.find("(and 3 further messages)"), std::string::npos) << text;
}
