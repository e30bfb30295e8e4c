#include <gtest/gtest.h>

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

} // namespace
