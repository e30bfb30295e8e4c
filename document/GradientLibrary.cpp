// The gradient library's files: one preset file per gradient and the index of their order.
#include "document/GradientLibrary.h"

#include "document/SwatchFiles.h"
#include "document/VellPresetStyle.h"
#include "foundation/AFileIO.h"
#include "foundation/UserAlert.h"
#include "shading/Gradient.h"

#include <cstring>

namespace {

// Reads and writes named gradients as one preset file each, beside a text index with one name per
// line. File paths start from the folder path, which is empty when the folder name or library root
// is unusable; nothing is read or written then. Loading a library walks the indexed names and
// loads the presets in turn, while saving can write a preset, the index or both.
constexpr const char* kPresetSaveError = "\rError while saving preset. Try a different name.";
constexpr const char* kIndexSaveError = "\rError while saving index file.";
constexpr int kEndOfInput = -3;
constexpr int kNotCreated = 1;

} // namespace

std::string gradientFolderPath(const char* folder) {
    if (!isLegalSwatchFileName(folder)) return std::string();
    const std::string root = libraryRootPath();
    // An empty root is returned as it is, since joining it would give a path at the top of the
    // file system.
    return root.empty() ? root : root + "/" + folder;
}

int loadGradientPreset(const char* folder, const char* name, VellPresetStyle& preset) {
    // The marker goes in before anything can fail, so the last line can tell from the name whether
    // the file supplied one.
    preset.setName(kNotLoadedName);
    const std::string path = gradientFolderPath(folder);
    if (path.empty() || !isLegalSwatchFileName(name)) return -1;
    AFileIO io(&preset, true);
    if (io.openInput((path + "/" + name + kGradientExtension).c_str()) != 0) return -1;
    const int depth = io.depth();
    io.pushObject(&preset);
    // The loop ends when the record's own block closes, which brings the depth back to the value
    // saved before the push, or when the input runs out.
    while (io.depth() > depth && io.hasInput()) {
        const int result = io.processNextCommand();
        if (result == kEndOfInput) break;
        if (result != 0) return result;
    }
    // The preset's own block is left open by the writer; a block inside it still open is a file cut short, whose
    // gradient would be missing its stops: refused, with the last-error text saying so.
    if (io.endedInsideBlock(depth + 1)) return -1;
    return std::strcmp(preset.name(), kNotLoadedName) != 0 ? 0 : -1;
}

int saveGradientPreset(const char* folder, const char* name, VellPresetStyle* preset, bool writeIndex,
                       const GradientPresetList* list) {
    const std::string path = gradientFolderPath(folder);
    // Without a record or a name only the index may be written; a failure in here returns before
    // the index is touched.
    if (preset != nullptr && name != nullptr && name[0] != '\0') {
        if (path.empty() || !isLegalSwatchFileName(name)) {
            showUserAlert(kPresetSaveError);
            return kNotCreated;
        }
        if (std::strcmp(folder, kEditorGradientFolder) == 0) createFolderPath(path);
        AFileIO io(preset, false);
        if (io.openOutput((path + "/" + name + kGradientExtension).c_str()) != 0) {
            showUserAlert(kPresetSaveError);
            return kNotCreated;
        }
        // Library files carry their thumbnails as raw JPEG bytes.
        preset->setBinaryThumbnail(true);
        if (preset->writeBody(&io) != 0) {
            io.discardOutput();
            showUserAlert(kPresetSaveError);
            return -1;
        }
        if (io.closeOutput() != 0) {
            showUserAlert(kPresetSaveError);
            return -1;
        }
    }
    if (writeIndex && list != nullptr) {
        std::string lines;
        // Empty entries are skipped: A, an empty entry and B give two lines.
        for (const auto& entry : *list)
            if (entry) lines.append(entry->name()).push_back('\n');
        if (path.empty() || replaceFileIfChanged((path + "/" + kGradientIndexName).c_str(), lines) != 0) {
            showUserAlert(kIndexSaveError);
            return kNotCreated;
        }
    }
    return 0;
}

void loadGradientLibrary(const char* folder, GradientPresetList& presets) {
    presets.clear();
    const std::string path = gradientFolderPath(folder);
    if (path.empty()) return;
    std::vector<std::string> names;
    readFolderIndex(path.c_str(), kGradientIndexName, kGradientExtension, names);
    for (const std::string& name : names) {
        // This name lasts only until the load, which replaces it with the marker and then needs
        // one from the file.
        auto preset = std::make_unique<VellPresetStyle>(name.c_str(), new Gradient());
        if (loadGradientPreset(folder, name.c_str(), *preset) == 0) presets.push_back(std::move(preset));
    }
}
