// A bevel the user copies from a locked one in the bevel canvas goes into the user-drawn bevel file and is there
// again for the next start of the program; the Object Drawing panel's thumbnail in the written layout block.
#include "app/BevelCanvasHooks.h"
#include "app/SetupPanelKinds.h"
#include "app/VellFrameManager.h"
#include "app/VellPrefs.h"
#include "document/BuiltInSceneStore.h"
#include "scene/BuiltInScene.h"
#include "document/VellSceneManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ObjectXStyle.h"
#include "extrude/ProfileI.h"
#include "foundation/AFileIO.h"
#include "panels/VellObjectEditorPanelUIState.h"
#include "geometry/InputProfile2.h"
#include "platform/win/WinDialogs.h"
#include "platform/win/WinTesting.h"
#include "platform/win/WinUser.h"
#include "scene/SceneX.h"
#include "shading/CameraX.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovPicture.h"
#include "toolkit/ovWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
namespace kw = kinemora::win;

namespace {

// Runs two round trips through files in temporary folders. The first lets a mouse press on the
// bevel canvas copy a locked bevel, with a scripted dialog giving the new name, and then reads the
// bevel back through a second VellPrefs on the same folders. The second writes the frame manager's
// layout block, cuts the thumbnail's bytes out of the text and has the djpeg program decode them.
// Both remove their folder at the end.
constexpr int kEditControl = 1003;

TEST(BevelLibrary, ACopiedLockedBevelSurvivesARestart) {
    char pattern[] = "/tmp/kinemora-bevels-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    const std::string root = mkdtemp(pattern);
    const VellPrefs::Folders folders{root + "/data", root + "/library", root + "/factory"};
    // The built-in scene is shared by the process, so it is loaded here when nothing has loaded it
    // yet.
    if (!builtInScene()) {
        ASSERT_EQ(loadBuiltInScene(), 0);
    }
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
        // A copy of built-in profile 8, which the restarted program's bevel is compared with at
        // the end.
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
            // The canvas has a block of its own so that it is gone before the scene is deleted and
            // before its parent window is destroyed.
            VellSceneViewProfile canvas(context, ovRect(0, 0, 200, 200), window.get(), 3, "|VectorEdgeCam");
            // The hooks are made from a pointer to prefs, which is declared first in the outer
            // block and so outlives the canvas.
            canvas.setBevelHooks(bevelCanvasHooks(&prefs));
            DynArray<AString> names;
            names.append(AString::fromCString("A"));
            canvas.setObjects(names, true);
            // Answers each dialog with Enter and types the name first where the dialog has the
            // edit field, so a plain question is simply confirmed.
            kw::setDialogResponder([](HWND dialog) {
                if (GetDlgItem(dialog, kEditControl) != nullptr) SetDlgItemTextA(dialog, kEditControl, "Chisel Mine");
                kw::injectKeyStroke(VK_RETURN);
            });
            ovEvent press;
            press.eventKind = ovEvent::kLeftButtonDown;
            int px = 0, py = 0;
            canvas.canvasToScreen(Vector3(-30, 50, 0), px, py, nullptr);
            press.position = ovPoint(px, py);
            // The whole copy happens inside this call, dialogs included, which is why the
            // responder can be taken away straight after it.
            EXPECT_TRUE(canvas.onMouseDown(press));
            kw::setDialogResponder(nullptr);
        }
        EXPECT_STREQ(style->perimName(), "Chisel Mine");
        // The manager lets go of the scene before it is deleted, so it is not left pointing at a
        // dead one.
        scenes.setCurrentScene(nullptr);
        delete scene;
    }
    std::ifstream file(folders.userData + "/Orvalis User-Drawn Bevels");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"Chisel Mine\""), std::string::npos) << text.str();

    // The first VellPrefs was destroyed with its block; this one shares nothing with it but the
    // folders.
    VellPrefs restarted(folders);
    ASSERT_EQ(restarted.loadUserDrawnBevels(), 0);
    auto* kept = dynamic_cast<ProfileI*>(restarted.userDrawnBevels()->findProfile("Chisel Mine"));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->outline().equals(*builtInProfile(8)->inputProfile()));
    EXPECT_STREQ(kept->layerName(), "Chisel Mine");
    // Freed after the comparison above, which still reads the built-in profile.
    freeBuiltInScene();
    fs::remove_all(root);
}

} // namespace

namespace {

// The JPEG of the Object Drawing panel's thumbnail, cut out of the layout block the frame manager writes into a
// project, decodes with djpeg to the size the record states.
TEST(ObjectDrawingLayout, TheThumbnailInTheWrittenLayoutDecodesToItsStatedSize) {
    VellFrameManager manager;
    auto* record = dynamic_cast<VellObjectEditorPanelUIState*>(manager.stateRecord(setup_panels::kObjectDrawing));
    ASSERT_NE(record, nullptr);
    auto picture = std::make_unique<ovPicture>(40, 30, 24);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = picture->pixelAddress(x, y);
            // The largest values are 39 * 6 = 234 and 29 * 8 = 232, so the gradients fit a byte
            // without wrapping.
            p[0] = static_cast<uint8_t>(x * 6), p[1] = static_cast<uint8_t>(y * 8), p[2] = 90;
        }
    record->backgroundImage = "/pictures/backdrop.png";
    record->setThumbnail(std::move(picture));

    char pattern[] = "/tmp/kinemora-layout-XXXXXX";
    const std::string root = mkdtemp(pattern);
    const std::string layout = root + "/layout.txt", jpeg = root + "/thumb.jpg", pnm = root + "/thumb.ppm";
    {
        AFileIO io(&manager, false);
        ASSERT_EQ(io.openOutput(layout.c_str()), 0);
        ASSERT_EQ(manager.writeBlock(&io), 0);
        // Closed before the file is read back below, so that everything written has reached it.
        io.closeOutput();
    }
    std::ifstream in(layout, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t block = text.find("begin VellObjectEditorPanelUIState");
    // Both searches start at the record's own block, so the same words in an earlier record are
    // not taken. If the block is missing, they start at npos and find nothing either, and the
    // first assertion reports it.
    const size_t size = text.find("ThumbnailSize 40 30\n", block);
    const size_t data = text.find("JPEGBinaryThumbnail\n", block);
    ASSERT_NE(block, std::string::npos) << text;
    ASSERT_NE(size, std::string::npos);
    ASSERT_NE(data, std::string::npos);
    // The label's line is followed by a line with the byte count and then by the raw bytes: after
    // "JPEGBinaryThumbnail", a line "1234" would mean that the next 1234 bytes are the picture.
    // The count is needed because JPEG data may itself contain line breaks.
    size_t line = text.find('\n', data) + 1;
    const int count = std::atoi(text.c_str() + line);
    line = text.find('\n', line) + 1;
    // The temporary stream closes at the end of this statement, so the file is complete when djpeg
    // opens it.
    std::ofstream(jpeg, std::ios::binary) << text.substr(line, static_cast<size_t>(count));
    ASSERT_EQ(std::system(("djpeg -pnm -outfile '" + pnm + "' '" + jpeg + "' 2>/dev/null").c_str()), 0);
    std::ifstream decoded(pnm, std::ios::binary);
    std::string magic;
    int width = 0, height = 0;
    // A PNM header is plain text, here "P6", "40 30" and the maximum value; P6 is the colour form,
    // where a grey picture would give P5.
    decoded >> magic >> width >> height;
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    fs::remove_all(root);
}

} // namespace
