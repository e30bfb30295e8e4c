// The application makes the four swatch libraries with its managers and reads them from the user's data folder
// when its document opens, so that swatches stored in one run are in their bins in the next.
#include "app/OrvalisApp.h"
#include "document/MemberCopying.h"
#include "document/SwatchLibraries.h"
#include "document/VellMaterialManager.h"
#include "document/VellMaterialStyle.h"
#include "document/VellStyle.h"
#include "scene/SceneX.h"
#include "shading/MaterialX.h"

#include <gtest/gtest.h>

namespace {

class StartedApp : public OrvalisApp {
public:
    using OrvalisApp::openNewScene;
};

} // namespace

TEST(AppSwatchLibraries, SwatchesStoredInOneRunAreInTheirBinsInTheNext) {
    {
        StartedApp app;
        ASSERT_TRUE(app.initialize());
        ASSERT_NE(app.swatchLibraries(), nullptr);
        EXPECT_EQ(app.sceneManager().swatchLibraries(), app.swatchLibraries());
        ASSERT_EQ(app.openNewScene(), 0);
        SceneX* scene = app.sceneManager().currentScene();
        VellMaterialManager& materials = app.swatchLibraries()->materials();
        materials.removeSwatches(false, true);
        for (const char* name : {"Brass", "Slate"}) {
            auto* material = new MaterialX(scene, name);
            VellStyle* record = materials.adopt(new VellMaterialStyle(scene, material, kCopyReuse));
            ASSERT_TRUE(materials.list().add(record, VellStyle::kAutomaticBin, VellStyle::kAutomaticBin));
        }
        app.sceneManager().saveMaterialSwatches(nullptr, false);
    }
    StartedApp app;
    ASSERT_TRUE(app.initialize());
    EXPECT_EQ(app.swatchLibraries()->materials().list().count(), 0);
    ASSERT_EQ(app.openNewScene(), 0);
    SwatchList& list = app.swatchLibraries()->materials().list();
    ASSERT_EQ(list.count(), 2);
    EXPECT_STREQ(list.at(0)->name(), "Brass");
    EXPECT_STREQ(list.at(1)->name(), "Slate");
    EXPECT_EQ(list.at(1)->binColumn(), 1);
    EXPECT_EQ(list.at(0)->member()->scene(), app.sceneManager().currentScene());
}
