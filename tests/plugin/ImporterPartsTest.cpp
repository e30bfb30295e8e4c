// The importer's parts in this process, over the test host's import model: its memory blocks on the host's
// handles, which files it accepts, the user's choice and the host's units.
#include "foundation/SerialCore.h"
#include "plugin/importer/HostPoint.h"
#include "plugin/importer/ImportChoice.h"
#include "plugin/importer/ImporterEntry.h"
#include "plugin/importer/ImporterHost.h"
#include "plugin/importer/ImporterMemory.h"
#include "plugin/importer/ImporterSpares.h"
#include "plugin/effect/HostMatrix.h"
#include "testhost/ImportHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The import host with the importer loaded from this process.
struct LoadedImporter {
    explicit LoadedImporter(bool withMemory = true) {
        if (!withMemory) host.withholdSuite(hostsdk::kMemorySuite, hostsdk::kMemorySuiteVersion);
        EXPECT_EQ(host.load(importerMain, "importer"), 0);
    }
    // The importer closes the core's worker teams at load; the other tests of this program keep theirs.
    ~LoadedImporter() {
        importerHost() = {};
        setSerialCore(false);
    }
    ImportHost host;
};

TEST(ImporterPartsTest, BlocksLiveInTheHostsHandlesAndAreFreedOnce) {
    LoadedImporter loaded;
    {
        GlobalBlock block(importerHostMemory());
        ASSERT_NE(block.allocate(64), nullptr);
        EXPECT_EQ(loaded.host.liveHandles(), 1);
        EXPECT_EQ(block.size(), 64u);
        // A second allocation frees the first handle before it makes its own.
        auto* zeroed = static_cast<unsigned char*>(block.allocateZeroed(8, 4));
        ASSERT_NE(zeroed, nullptr);
        EXPECT_EQ(loaded.host.handlesFreed(), 1);
        EXPECT_EQ(loaded.host.liveHandles(), 1);
        for (int i = 0; i < 32; ++i) EXPECT_EQ(zeroed[i], 0) << i;
        block.free();
        block.free();
        EXPECT_EQ(loaded.host.handlesFreed(), 2);
        EXPECT_EQ(loaded.host.liveHandles(), 0);
    }
    EXPECT_EQ(loaded.host.handlesFreed(), 2);
    EXPECT_EQ(loaded.host.heldSuites(), 0);
}

TEST(ImporterPartsTest, AWithheldMemorySuiteRaises516) {
    LoadedImporter loaded(false);
    GlobalBlock block(importerHostMemory());
    try {
        block.allocate(16);
        FAIL() << "no error raised";
    } catch (const ImporterHostError& error) {
        EXPECT_EQ(error.code, 516);
    }
    EXPECT_EQ(loaded.host.liveHandles(), 0);
}

TEST(ImporterPartsTest, OnlyAFileThatStartsAsAProjectIsImportable) {
    const std::string folder = ::testing::TempDir();
    struct Case {
        const char* name;
        const char* text;
        bool importable;
    } cases[] = {
        {"project.ova", " Version \"Kinemora (Linux 64-Bit) v5.0.0\"\n ViewerMode \"CAMERA\"\n", true},
        {"notes.ova", "hello\n", false},
        {"empty.ova", "", false},
        {"longer.ova", "Versions 1\n", false},
        {"binary.ova", "\x89PNG\r\n", false},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(c.text, file);
        std::fclose(file);
        bool importable = !c.importable;
        EXPECT_EQ(verifyImportableFile(nullptr, path.c_str(), &importable), 0);
        EXPECT_EQ(importable, c.importable) << c.name;
    }
    bool importable = true;
    EXPECT_EQ(verifyImportableFile(nullptr, (folder + "/missing.ova").c_str(), &importable), 0);
    EXPECT_FALSE(importable);
}

TEST(ImporterPartsTest, TheAnswerChoosesWhatIsImported) {
    struct Case {
        int answer;
        bool camera, objects;
    } cases[] = {{1, true, true}, {2, false, true}, {3, true, false}, {-1, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        const ImportChoice choice = importChoiceFor(c.answer);
        EXPECT_EQ(choice.camera, c.camera) << c.answer;
        EXPECT_EQ(choice.objects, c.objects) << c.answer;
        EXPECT_EQ(choice.answered(), c.camera || c.objects) << c.answer;
    }
}

TEST(ImporterPartsTest, ScenePointsAndRatesInTheHostsUnits) {
    const HostFrame square{640.0, 480.0, 1.0};
    const Vector3 origin = sceneToHostPoint({0.0, 0.0, 0.0}, square);
    EXPECT_EQ(origin.x, 320.0);
    EXPECT_EQ(origin.y, 240.0);
    EXPECT_EQ(origin.z, 0.0);
    const Vector3 moved = sceneToHostPoint({10.0, 20.0, 30.0}, square);
    EXPECT_EQ(moved.x, 330.0);
    EXPECT_EQ(moved.y, 220.0);
    EXPECT_EQ(moved.z, -30.0);
    EXPECT_DOUBLE_EQ(sceneToHostPoint({90.0, 0.0, 0.0}, {720.0, 486.0, 0.9}).x, 460.0);
    EXPECT_EQ(frameRateHundredths(static_cast<float>(29.97)), 2997);
    EXPECT_EQ(frameRateHundredths(30.0), 3000);
    EXPECT_EQ(frameRateHundredths(static_cast<float>(23.976)), 2398);
}

TEST(ImporterPartsTest, TheImporterBuildsHostMatrixHalvesAnOddSizeToWholePixels) {
    Matrix4 host;
    host.m[3][0] = 100.0;
    host.m[3][1] = 50.0;
    host.m[3][2] = 7.0;
    const Matrix4 whole = importerConvertHostMatrix(host, 641, 481);
    EXPECT_EQ(whole.m[3][0], 100.0 - 320.0);
    EXPECT_EQ(whole.m[3][1], 240.0 - 50.0);
    EXPECT_EQ(whole.m[3][2], -7.0);
    // The effect's conversion keeps the half pixel; on even sizes without scaling both agree exactly.
    EXPECT_FALSE(matricesEqual(whole, convertHostMatrix(host, 641, 481, 1.0)));
    EXPECT_TRUE(matricesEqual(importerConvertHostMatrix(host, 640, 480), convertHostMatrix(host, 640, 480, 1.0)));
}

} // namespace
