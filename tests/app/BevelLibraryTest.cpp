// A bevel the user copies from a locked one in the bevel canvas goes into the user-drawn bevel file and is there
// again for the next start of the program.
#include "app/BevelCanvasHooks.h"
#include "app/VellPrefs.h"
#include "document/BuiltInSceneStore.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "geometry/InputProfile2.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

constexpr int kEditControl = 1003;

TEST(BevelLibrary, ACopiedLockedBevelSurvivesARestart) {
    char pattern[] = "/tmp/kinemora-bevels-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const VellPrefs::Folders folders{root + "/data", root + "/library", root + "/factory"};
    ASSERT_EQ(loadBuiltInScene(), 0);
    {
        VellPrefs prefs(folders);
        prefs.loadUserDrawnBevels();
        VellSceneManager scenes;
        auto* scene = new SceneX("Title");
        scenes.setCurrentScene(scene);
        SceneViewContext context;
        context.scenes = &scenes;
        auto* camera = new CameraX(scene, "|VectorEdgeCam");
        camera->setProjection(Camera::kOrthographic);
        camera->setOrthoWidth(200.0);
        auto* locked = new ProfileI(scene, "Bevel, Medium");
        InputProfile2 outline = *builtInProfile(8)->inputProfile();
        locked->profilePort().setProfile(outline);
        locked->refreshInputProfile();
        auto* style = new ObjectXStyle(scene, "Style", 15);
        style->setPerimProfileByName("Bevel, Medium");
        auto* object = new ObjectX(scene, "A");
        object->setStyleByName("Style");
        scene->selectOnly(object, false);

        std::unique_ptr<ovWindow> window(new ovWindow(ovRect(0, 0, 200, 200), nullptr, "bevels", {.popup = true}));
        window->create();
        {
            VellSceneViewProfile canvas(context, ovRect(0, 0, 200, 200), window.get(), 3, "|VectorEdgeCam");
            canvas.setBevelHooks(bevelCanvasHooks(&prefs));
            DynArray<AString> names;
            names.append(AString::fromCString("A"));
            canvas.setObjects(names, true);
            kw::setDialogResponder([](HWND dialog) {
                if (GetDlgItem(dialog, kEditControl) != nullptr) SetDlgItemTextA(dialog, kEditControl, "Chisel Mine");
                kw::injectKeyStroke(VK_RETURN);
            });
            ovEvent press;
            press.eventKind = ovEvent::kLeftButtonDown;
            int px = 0, py = 0;
            canvas.canvasToScreen(Vector3(-30, 50, 0), px, py, nullptr);
            press.position = ovPoint(px, py);
            EXPECT_TRUE(canvas.onMouseDown(press));
            kw::setDialogResponder(nullptr);
        }
        EXPECT_STREQ(style->perimName(), "Chisel Mine");
        scenes.setCurrentScene(nullptr);
        delete scene;
    }
    std::ifstream file(folders.userData + "/Orvalis User-Drawn Bevels");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"Chisel Mine\""), std::string::npos) << text.str();

    VellPrefs restarted(folders);
    ASSERT_EQ(restarted.loadUserDrawnBevels(), 0);
    auto* kept = dynamic_cast<ProfileI*>(restarted.userDrawnBevels()->findProfile("Chisel Mine"));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->outline().equals(*builtInProfile(8)->inputProfile()));
    EXPECT_STREQ(kept->layerName(), "Chisel Mine");
    freeBuiltInScene();
    fs::remove_all(root);
}

} // namespace
