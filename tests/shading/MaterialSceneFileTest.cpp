// Projects with materials written, read and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ShadingTestSupport.h"
#include "foundation/AFileIO.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "shading/ImageMap.h"
#include "shading/MaterialChannelColor.h"
#include "shading/MaterialX.h"
#include "shading/ShaderImage.h"

namespace {

std::string sceneText(SceneX& scene) {
    shadingtest::ScratchFile file;
    scene.markInUse(1);
    // Every material counts as in use; its pictures' maps and files are marked through it.
    for (int i = 0; i < scene.materialCount(); ++i) scene.materialAt(i)->markUsed();
    {
        AFileIO io(&scene, false);
        if (io.openOutput(file.path()) != 0) return "";
        scene.writeBody(&io);
        io.closeOutput();
    }
    std::ifstream in(file.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<SceneX> readScene(const std::string& text) {
    shadingtest::ScratchFile file;
    std::ofstream(file.path(), std::ios::binary) << text;
    char message[300];
    return std::unique_ptr<SceneX>(SceneTextReader::readFile(file.path(), message, sizeof message));
}

// Older and newer material blocks with pictures, as a project file holds them.
const char* const kProject =
    "begin ImageFile\n name \"wood\"\n image \"/pictures/wood.png\"\nend ImageFile\n"
    "begin ImageMap\n name \"WoodMap\"\n imageFile \"wood\"\nend ImageMap\n"
    "begin MaterialX\n name \"Glass\"\n materialStyle \"Fresnel\"\n"
    " begin MaterialChannelColor 1\n  useBaseColor 0\n  begin ShaderBlock\n   begin ShaderImage 0\n"
    "    image \"/pictures/stone.png\"\n   end ShaderImage\n  end ShaderBlock\n end MaterialChannelColor\n"
    "end MaterialX\n"
    "begin MaterialX\n name \"Old\"\n diffuse 1 0 0\n colorMap \"WoodMap\"\n style \"WIREFRAME\"\nend MaterialX\n";

TEST(MaterialSceneFile, ProjectsWithMaterialsReadWriteAndReadBack) {
    std::unique_ptr<SceneX> scene = readScene(kProject);
    ASSERT_NE(scene, nullptr);
    auto* glass = static_cast<MaterialX*>(scene->findMaterial("Glass"));
    ASSERT_NE(glass, nullptr);
    auto* image = dynamic_cast<ShaderImage*>(glass->channel(5)->layerAt(0)->rgbShader());
    ASSERT_NE(image, nullptr);
    // The shader of a picture no map shows gets a map of its own when the material is read.
    ASSERT_NE(image->imageMap(), nullptr);
    EXPECT_STREQ(image->imageMap()->imagePath(), "/pictures/stone.png");
    auto* old = static_cast<MaterialX*>(scene->findMaterial("Old"));
    ASSERT_NE(old, nullptr);
    auto* wood = dynamic_cast<ShaderImage*>(old->channel(0)->layerAt(0)->rgbShader());
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->imageMap(), scene->findImageMap("WoodMap"));

    const std::string first = sceneText(*scene);
    std::unique_ptr<SceneX> again = readScene(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(sceneText(*again), first);
    EXPECT_EQ(again->imageMapCount(), scene->imageMapCount()) << first;
}

// Picture paths of any length Linux takes are kept whole by the image file, its map and the image shader, written
// and read back: past the 255 characters the readers once took, up to 4,096, with quotes and a trailing
// backslash among them.
TEST(MaterialSceneFile, LongPicturePathsReadBackWhole) {
    auto longPath = [](size_t length, const std::string& tail) {
        std::string path = "/pictures";
        while (path.size() + tail.size() + 1 < length) path += "/" + std::string(std::min<size_t>(200, length), 'd');
        path = path.substr(0, length - tail.size() - 1) + "/" + tail;
        return path;
    };
    const std::string paths[] = {longPath(256, "wood.png"), longPath(300, "a \"quoted\" name.png"),
                                 longPath(2000, "stone.png"), longPath(4096, "marble.png")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path.size());
        ASSERT_EQ(path.size(), std::min<size_t>(path.size(), 4096));
        SceneX scene;
        auto* material = new MaterialX(&scene, "Painted");
        auto* shader = new ShaderImage();
        shader->setSource(path.c_str());
        material->colorChannel().appendLayer(nullptr)->setRgbShader(shader);
        material->attachChannels();
        shader->attachToScene(&scene);
        ASSERT_NE(shader->imageMap(), nullptr);
        EXPECT_EQ(std::string(shader->imagePath().text()), path);
        EXPECT_EQ(std::string(shader->imageMap()->imagePath()), path);

        const std::string text = sceneText(scene);
        std::unique_ptr<SceneX> again = readScene(text);
        ASSERT_NE(again, nullptr) << text.substr(0, 400);
        auto* read = static_cast<MaterialX*>(again->findMaterial("Painted"));
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->colorChannel().layerAt(0), nullptr) << text.substr(0, 600);
        auto* image = dynamic_cast<ShaderImage*>(read->colorChannel().layerAt(0)->rgbShader());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(std::string(image->imagePath().text()), path);
        ASSERT_NE(image->imageMap(), nullptr);
        EXPECT_EQ(std::string(image->imageMap()->imagePath()), path);
        EXPECT_EQ(sceneText(*again), text);
    }
}

} // namespace
