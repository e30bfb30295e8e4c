// Swatch records: bins and the keep flag, thumbnails rendered and read, the keywords of swatch files and the
// renames of swatches.
#include "SwatchTestSupport.h"
#include "ThumbnailTestSupport.h"

#include "document/MemberCopying.h"
#include "document/SwatchStudio.h"
#include "document/VellLightStyle.h"
#include "document/VellLightingStyle.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/Profile.h"
#include "foundation/AFileIO.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"
#include "toolkit/ovPicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// These records belong to the fixture and not to a manager, so no list gives them a bin. The scene
// pointer is read from the desk and has to be declared after it.
struct SwatchRecords : ::testing::Test {
    DataHomeFolder data{"records"};
    SwatchDesk desk;
    SceneX* scene = desk.scene();

    VellMaterialStyle* materialRecord(const char* name) {
        auto* record = new VellMaterialStyle(scene, new MaterialX(scene, name), kCopyReuse);
        // The studio is what renders the picture, so a record needs it before a thumbnail is asked
        // for.
        record->setStudio(&desk.libraries->studio());
        records.emplace_back(record);
        return record;
    }
    std::vector<std::unique_ptr<VellStyle>> records;
    // The records refer to the desk's scene and studio, so they are deleted while the desk still
    // exists.
    void TearDown() override { records.clear(); }
};

// The keep flag follows the bin: it is 1 when row and column are both 0 or more. One negative
// value is enough to clear it, as (2, -2) shows.
TEST_F(SwatchRecords, FreshRecordsAndTheKeepFlag) {
    VellMaterialStyle* record = materialRecord("Brass");
    EXPECT_EQ(record->binRow(), -2);
    EXPECT_EQ(record->binColumn(), -2);
    EXPECT_EQ(record->displayState(), 0);
    EXPECT_TRUE(record->thumbnailDirty());
    // Starts as true so that the check below proves the call wrote false, and did not merely leave
    // the variable alone.
    bool rendered = true;
    EXPECT_EQ(record->thumbnail(-1, -1, &rendered), nullptr);
    EXPECT_FALSE(rendered);

    struct Case {
        int row, column, keep;
    } cases[] = {{0, 3, 1}, {-1, -1, 0}, {2, -2, 0}, {4, 0, 1}};
    for (const Case& c : cases) {
        // One record goes through all the cases, so the flag is seen to be set, cleared and set
        // again.
        record->setBinPosition(c.row, c.column);
        EXPECT_EQ(record->member()->keep(), c.keep) << c.row << "," << c.column;
    }
}

// The out parameter does not simply say that a picture was rendered: a render for a swatch in row
// 0 or column 0 is left unreported.
TEST_F(SwatchRecords, RenderedThumbnailsReportOutsideTheFirstRowAndColumn) {
    VellMaterialStyle* record = materialRecord("Gold");
    record->setBinPosition(0, 2);
    bool rendered = true;
    ovPicture* picture = record->thumbnail(50, 50, &rendered);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 50);
    // A picture was made, as the cleared dirty flag shows, yet the swatch is in row 0 and the
    // report stays false.
    EXPECT_FALSE(rendered);
    EXPECT_FALSE(record->thumbnailDirty());
    // The ball is lit in the middle and the grey background shows in the corner.
    const uint8_t* middle = picture->pixelAddress(25, 25);
    const uint8_t* corner = picture->pixelAddress(0, 0);
    EXPECT_NE(std::memcmp(middle, corner, 3), 0);
    // The same size again renders nothing.
    record->setBinPosition(1, 1);
    record->thumbnail(50, 50, &rendered);
    // At (1, 1) a render would be reported, so false here means that the picture was reused and
    // that moving the swatch did not make it dirty.
    EXPECT_FALSE(rendered);
    record->setThumbnailDirty(true);
    record->thumbnail(50, 50, &rendered);
    EXPECT_TRUE(rendered);
}

// Writes a record of each of the four kinds as text, takes the JPEG out and has djpeg decode it.
// The size declared in the text, the size of the JPEG and, for the width, the record's own picture
// must agree.
TEST_F(SwatchRecords, EmbeddedThumbnailsDecodeToTheirDeclaredSize) {
    auto* light = new LightX(desk.manager->lightBinScene(), "Key");
    VellLightStyle lightRecord(desk.manager->lightBinScene(), light, kCopyReuse);
    lightRecord.setStudio(&desk.libraries->studio());
    lightRecord.thumbnail(50, 50);
    VellMaterialStyle* material = materialRecord("Silver");
    material->thumbnail(50, 50);
    VellObjectStyle objectStyle(scene, new ObjectXStyle(scene, "Chiselled", 1), kCopyReuse, true);
    // The record takes over the picture, hence the release. Object and lighting styles get
    // ready-made pictures here, while the light and the material render theirs.
    objectStyle.setThumbnail(gradientPicture(64, 73).release());
    VellLightingStyle lighting(scene, scene);
    lighting.setThumbnail(gradientPicture(110, 73).release());
    VellStyle* all[] = {&lightRecord, material, &objectStyle, &lighting};
    for (VellStyle* record : all) {
        const std::vector<EmbeddedThumbnail> thumbnails = embeddedThumbnails(recordText(*record));
        ASSERT_EQ(thumbnails.size(), 1u) << record->className();
        int width = 0, height = 0;
        ASSERT_TRUE(djpegSize(thumbnails[0].jpeg, &width, &height)) << record->className();
        EXPECT_EQ(width, thumbnails[0].width);
        EXPECT_EQ(height, thumbnails[0].height);
        EXPECT_EQ(width, record->currentThumbnail()->width());
    }
}

TEST_F(SwatchRecords, ThumbnailsFromCjpegLoadAndWideObjectStylesAreCut) {
    // A 110 x 73 picture as a PPM, made a JPEG by cjpeg at quality 100.
    std::string ppm = "P6 110 73 255\n";
    // Green grows with the row and blue with the column, so a pixel tells where it came from. The
    // largest values, 72 * 3 = 216 and 109 * 2 = 218, still fit a byte. The braces make a string
    // of exactly three bytes, so zeros in the first row and column are kept.
    for (int y = 0; y < 73; ++y)
        for (int x = 0; x < 110; ++x) ppm += std::string{char(128), char(y * 3), char(x * 2)};
    const std::string ppmPath = projectTempPath("wide.ppm"), jpegPath = projectTempPath("wide.jpg");
    writeFileText(ppmPath, ppm);
    // Needs cjpeg on the path; a failing command ends the test here.
    ASSERT_EQ(std::system(("cjpeg -quality 100 -outfile '" + jpegPath + "' '" + ppmPath + "'").c_str()), 0);
    const std::string jpeg = fileText(jpegPath);
    // The byte count is always that of the real JPEG, while the declared size is the caller's
    // choice. That lets the cases below lie about the size alone.
    auto thumbnailLines = [&](int width, int height) {
        return "ThumbnailSize " + std::to_string(width) + " " + std::to_string(height) + "\nJPEGBinaryThumbnail\n" +
               std::to_string(jpeg.size()) + "\n" + jpeg + "\n";
    };

    VellObjectStyle style(scene);
    ASSERT_EQ(readRecord(style, thumbnailLines(110, 73) + "end VellObjectStyle\n"), 0);
    ASSERT_NE(style.currentThumbnail(), nullptr);
    // The cut takes the middle: 110 - 64 leaves 46 columns, 23 on either side. The height is not
    // changed.
    EXPECT_EQ(style.currentThumbnail()->width(), 64);
    EXPECT_EQ(style.currentThumbnail()->height(), 73);
    EXPECT_FALSE(style.thumbnailDirty());
    // Column 0 of the cut is column 23 of the picture (blue x * 2, within the JPEG's error).
    EXPECT_NEAR(style.currentThumbnail()->pixelAddress(0, 10)[0], 46, 3);
    // Column 63 of the cut is column 86 of the picture, and 86 * 2 = 172. Blue is the first byte
    // of a pixel.
    EXPECT_NEAR(style.currentThumbnail()->pixelAddress(63, 10)[0], 172, 3);

    // Declared sizes that are not the picture's, or beyond any thumbnail, drop it; the read goes on.
    struct Case {
        int width, height;
    } refused[] = {{50, 50}, {110, 74}, {100000, 73}, {0, 73}, {-5, 9}};
    for (const Case& c : refused) {
        VellLightingStyle lighting(scene);
        // The description behind the picture shows that the reader passed over all the JPEG's
        // bytes and found the next keyword, even though it dropped the picture.
        EXPECT_EQ(readRecord(lighting, thumbnailLines(c.width, c.height) + "Description \"after\"\n"), 0)
            << c.width << "x" << c.height;
        EXPECT_EQ(lighting.currentThumbnail(), nullptr);
        EXPECT_TRUE(lighting.thumbnailDirty());
        EXPECT_STREQ(lighting.description().cString(), "after");
    }
}

TEST_F(SwatchRecords, ObjectStyleThumbnailsShowTheStyleOnTheSwatchObject) {
    SceneX* swatchScene = desk.libraries->studio().objectStyleScene();
    auto* object = dynamic_cast<ObjectX*>(swatchScene->findObject("oStyleObject"));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->faceProfile(), nullptr);
    // The face profile has to be in the swatch scene together with the object that uses it.
    EXPECT_EQ(object->faceProfile()->scene(), swatchScene);

    auto* chisel = new ObjectXStyle(scene, "Chisel", 15);
    chisel->setDepth(10.0);
    VellObjectStyle record(scene, chisel, kCopyReuse, true);
    record.setStudio(&desk.libraries->studio());
    // The object covers a good part of the picture over the grey of the corner; a second render (after the
    // swatch scene was purged) shows it again.
    for (int render = 0; render < 2; ++render) {
        // Without this the second pass would be handed the picture of the first and would prove
        // nothing.
        record.setThumbnailDirty(true);
        ovPicture* picture = record.thumbnail(64, 73);
        ASSERT_NE(picture, nullptr);
        const uint8_t* corner = picture->pixelAddress(0, 0);
        int covered = 0;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if (std::memcmp(picture->pixelAddress(x, y), corner, 3) != 0) ++covered;
        // More than a tenth of the pixels must differ from the corner: for 64 by 73 that is more
        // than 467.
        EXPECT_GT(covered, picture->width() * picture->height() / 10) << "render " << render;
    }
}

TEST_F(SwatchRecords, SwatchFileKeywords) {
    auto* key = new LightX(scene, "Key");
    VellLightStyle source(scene, key, kCopyReuse);
    const std::string text = recordText(source);
    // The written text has no name line; the light's name comes back with the scene block.
    EXPECT_EQ(text.find("Name"), std::string::npos);
    EXPECT_NE(text.find("begin SceneX"), std::string::npos);

    // A "BinPosition" line changes nothing; "Name" binds only after the scene block holds the light.
    SceneX read("read");
    VellLightStyle late(&read);
    EXPECT_EQ(readRecord(late, "BinPosition 3 4\n" + text + "Name \"Key\"\n"), 0);
    // The position in the text is read over without an error, and the bin stays that of a fresh
    // record.
    EXPECT_EQ(late.binRow(), -2);
    ASSERT_NE(late.member(), nullptr);
    EXPECT_STREQ(late.name(), "Key");
    SceneX early("early");
    VellLightStyle first(&early);
    // With the name line first there is no light yet for it to bind to, and the whole read fails.
    EXPECT_EQ(readRecord(first, "Name \"Key\"\n" + text), -1);
    // "begin" of anything but a scene is refused.
    VellLightStyle foreign(&early);
    EXPECT_EQ(readRecord(foreign, "begin MaterialX\n"), -1);
}

// Characters that do not suit a file name become underscores: in "../up" the leading dot and the
// slash are replaced and the second dot stays. A name held by another material of the scene is
// refused, and the record keeps the one it had.
TEST_F(SwatchRecords, RenamesStayFileNamesAndFree) {
    VellMaterialStyle* record = materialRecord("Copper");
    new MaterialX(scene, "Taken");
    EXPECT_TRUE(record->rename("Red/Copper"));
    EXPECT_STREQ(record->name(), "Red_Copper");
    EXPECT_FALSE(record->rename("Taken"));
    EXPECT_STREQ(record->name(), "Red_Copper");
    EXPECT_TRUE(record->rename("../up"));
    EXPECT_STREQ(record->name(), "_._up");
}

TEST_F(SwatchRecords, MatteMaterialsShowTheirPictureAndNothingWithoutAMaterial) {
    VellMaterialStyle* record = materialRecord("Hole");
    static_cast<MaterialX*>(record->member())->setMaterialStyle(MaterialX::kMatte);
    ovPicture* picture = record->thumbnail(50, 50);
    // A matte material shows a picture from the resources instead of a rendered ball. The test
    // loads the same resource to learn whether it is available, and expects no thumbnail when it
    // is not.
    ovPicture resource(1150);
    if (resource.width() > 0) {
        ASSERT_NE(picture, nullptr);
    } else {
        EXPECT_EQ(picture, nullptr);
    }
    VellLightStyle empty(desk.manager->lightBinScene());
    empty.setStudio(&desk.libraries->studio());
    // A record without a light has nothing to render and nothing to write, so it gives a null
    // picture and -1.
    EXPECT_EQ(empty.thumbnail(50, 50), nullptr);
    EXPECT_EQ(empty.writeBody(nullptr), -1);
}

} // namespace
