// Feeds arbitrary bytes to the gradient library's reader as a user's preset file (".ogr") in the gradient
// editor's folder. A preset that loads is used as the editor uses it: its gradient is sampled across its length
// and beyond, a thumbnail is drawn for it when it brought none, and it is saved under a new name. That file is
// loaded and saved again, and once more: the second and third loads must hold the same name, thumbnail size and
// gradient. The library is then loaded as a whole, the input among the saved presets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "fuzz/FuzzScratchFolder.h"
#include "document/GradientLibrary.h"
#include "document/SwatchFiles.h"
#include "document/VellPresetStyle.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/UserAlert.h"
#include "fuzz/MemoryFile.h"
#include "shading/Gradient.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kThumbnailSide = 8;

std::unique_ptr<VellPresetStyle> emptyPreset() {
    return std::make_unique<VellPresetStyle>("", new Gradient());
}

Gradient& gradientOf(VellPresetStyle& preset) {
    return *static_cast<Gradient*>(preset.data());
}

void sampleAlong(const Gradient& gradient) {
    float rgba[4];
    for (int edges = Gradient::kEdgeRepeat; edges <= Gradient::kEdgeNone; ++edges)
        for (double position : {-1.5, 0.0, 0.25, 0.5, 0.999, 1.0, 3.75})
            gradient.sampleRGBA(position, 0.1, edges, rgba);
}

// The gradient's own block as the preset file holds it.
std::string gradientText(Gradient& gradient) {
    static MemoryFile file("gradient-text");
    AFile out(file.path());
    if (out.openWrite() != 0) std::abort();
    {
        AFileIO io(nullptr, false);
        io.setOutput(&out);
        gradient.writeBlock(&io);
        io.closeOutput();
    }
    if (out.close() != 0) std::abort();
    return file.text();
}

std::string summary(VellPresetStyle& preset) {
    std::string text = preset.name();
    text += "\n";
    if (preset.thumbnail() != nullptr)
        text += std::to_string(preset.thumbnail()->width()) + "x" + std::to_string(preset.thumbnail()->height());
    return text + "\n" + gradientText(gradientOf(preset));
}

// Loads the named preset, saves it as `saveAs` and answers what was loaded; an empty text when the load fails.
std::string loadAndSave(const char* name, const char* saveAs) {
    auto preset = emptyPreset();
    if (loadGradientPreset(kEditorGradientFolder, name, *preset) != 0) return std::string();
    sampleAlong(gradientOf(*preset));
    if (preset->thumbnail() == nullptr || preset->thumbnail()->width() <= 0)
        preset->setThumbnail(new ovPicture(kThumbnailSide, kThumbnailSide, 24));
    if (saveGradientPreset(kEditorGradientFolder, saveAs, preset.get(), false, nullptr) != 0) {
        std::fprintf(stderr, "a loaded gradient preset could not be saved\n");
        std::abort();
    }
    return summary(*preset);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The library lives in a data folder private to the run; messages are dropped.
    static const std::string home = makeFuzzScratchFolder("gradients");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    installUserAlert([](const char*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 20)) return 0;
    static MemoryFile input("gradient-preset");
    // The input is named through a link in the editor's folder, so nothing of it touches the disk.
    static const bool linked = [] {
        const std::string folder = gradientFolderPath(kEditorGradientFolder);
        createFolderPath(folder);
        const std::string link = folder + "/Input" + kGradientExtension;
        return !folder.empty() && symlink(input.path(), link.c_str()) == 0;
    }();
    if (!linked) std::abort();
    input.assign(data, size);

    if (loadAndSave("Input", "First").empty()) return 0;
    const std::string second = loadAndSave("First", "Second");
    const std::string third = loadAndSave("Second", "Third");
    if (second != third) {
        std::fprintf(stderr, "a saved gradient preset did not load back as saved\n");
        std::abort();
    }
    GradientPresetList library;
    loadGradientLibrary(kEditorGradientFolder, library);
    if (library.size() < 3) {
        std::fprintf(stderr, "saved gradient presets are missing from the library\n");
        std::abort();
    }
    return 0;
}
