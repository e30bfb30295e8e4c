// Swatch files, library export files and library indexes come from the user's data folder and from other
// people: any bytes must give swatches or the reader's failure, never a crash, a hang, an overrun or a file
// outside the library folder. The first byte chooses what the rest is: a swatch file of one of the four kinds
// (read as the library reads it, stored, read again and stored again: the last two texts must be the same), a
// library export of materials or lighting styles (imported, exported, imported into a fresh library and
// exported again with as many swatches), or an index file (every name it yields is a legal file name).
#include "document/BuiltInResources.h"
#include "document/MemberKinds.h"
#include "document/SwatchFiles.h"
#include "document/SwatchLibraries.h"
#include "document/VellLightStyle.h"
#include "document/VellLightingStyle.h"
#include "document/VellMaterialStyle.h"
#include "document/VellObjectStyle.h"
#include "document/VellSceneManager.h"
#include "document/VellSwatchManager.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/SceneMember.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SwatchKind kKinds[] = {kSwatchMaterial, kSwatchObjectStyle, kSwatchLight, kSwatchLightingStyle};

// The document and its libraries; questions take "Rename new", messages are dropped.
struct Desk {
    std::unique_ptr<VellSceneManager> manager = std::make_unique<VellSceneManager>();
    std::unique_ptr<SwatchLibraries> libraries;
    Desk() {
        manager->adoptScene(std::make_unique<SceneX>("Untitled"));
        libraries = std::make_unique<SwatchLibraries>(*manager);
        manager->setSwatchLibraries(libraries.get());
        libraries->setQuestion([](const char*, const char*, const char*, const char*) { return 2; });
        libraries->setMessage([](const char*) {});
    }
    ~Desk() { libraries.reset(); }
};

VellStyle* emptyRecord(SwatchKind kind, SceneX* scene) {
    switch (kind) {
    case kSwatchObjectStyle: return new VellObjectStyle(scene);
    case kSwatchLight: return new VellLightStyle(scene);
    case kSwatchLightingStyle: return new VellLightingStyle(scene);
    case kSwatchMaterial: break;
    }
    return new VellMaterialStyle(scene);
}

// Reads the file into the record as the library loader does, binding it to the member the file brought.
bool readRecord(Desk& desk, SwatchKind kind, VellStyle& record, SceneX& scene, const char* path) {
    AFileIO io(&record, false);
    if (io.openInput(path) != 0) std::abort();
    while (io.hasInput() && io.depth() > 0) {
        const int result = io.processNextCommand();
        if (result == -3) break;
        if (result != 0) return false;
    }
    if (kind == kSwatchLightingStyle) return record.hasContent();
    SceneMember* member = desk.libraries->manager(kind).readMemberOf(scene);
    if (member == nullptr) return false;
    record.setMemberRef(member->nameRef(), nullptr);
    return true;
}

std::string writeRecord(VellStyle& record, MemoryFile& file) {
    AFile out(file.path());
    if (out.openWrite() != 0) std::abort();
    {
        AFileIO io(&record, false);
        io.setOutput(&out);
        if (record.writeBody(&io) != 0) std::abort();
        io.closeOutput();
    }
    if (out.close() != 0) std::abort();
    return file.text();
}

// The text after the thumbnail record: its JPEG is encoded again from decoded pixels each time.
std::string withoutThumbnail(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || text.compare(first, 13, "ThumbnailSize") != 0) return text;
    const size_t data = text.find("JPEGBinaryThumbnail");
    if (data == std::string::npos) return text;
    const size_t countLine = text.find('\n', data) + 1;
    const long count = std::strtol(text.c_str() + countLine, nullptr, 10);
    const size_t bytes = text.find('\n', countLine) + 1;
    return bytes + static_cast<size_t>(count) <= text.size() ? text.substr(bytes + static_cast<size_t>(count)) : text;
}

void roundTripRecord(SwatchKind kind, const MemoryFile& input) {
    static MemoryFile first("swatch-first"), second("swatch-second");
    std::string text2, text3;
    {
        Desk desk;
        SceneX scene("read");
        std::unique_ptr<VellStyle> record(emptyRecord(kind, &scene));
        if (!readRecord(desk, kind, *record, scene, input.path())) return;
        const std::string text1 = writeRecord(*record, first);
        SceneX again("again");
        std::unique_ptr<VellStyle> reread(emptyRecord(kind, &again));
        if (!readRecord(desk, kind, *reread, again, first.path())) {
            std::fprintf(stderr, "a written swatch does not read back:\n%s\n", text1.c_str());
            std::abort();
        }
        text2 = writeRecord(*reread, second);
        SceneX third("third");
        std::unique_ptr<VellStyle> last(emptyRecord(kind, &third));
        if (!readRecord(desk, kind, *last, third, second.path())) std::abort();
        text3 = writeRecord(*last, first);
    }
    if (withoutThumbnail(text2) != withoutThumbnail(text3)) {
        std::fprintf(stderr, "unstable swatch text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
        std::abort();
    }
}

int countOf(const std::string& text, const char* word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

void roundTripImport(SwatchKind kind, const MemoryFile& input, bool replaceAll) {
    static MemoryFile exported("export-first"), again("export-second");
    const char* block = kind == kSwatchMaterial ? "begin VellMaterialStyle" : "begin VellLightingStyle";
    Desk desk;
    desk.libraries->manager(kind).importLibrary(input.path(), replaceAll);
    if (desk.libraries->manager(kind).exportLibrary(exported.path()) != 0) std::abort();
    const std::string text1 = exported.text();
    Desk fresh;
    fresh.libraries->manager(kind).importLibrary(exported.path(), false);
    if (fresh.libraries->manager(kind).exportLibrary(again.path()) != 0) std::abort();
    const std::string text2 = again.text();
    if (countOf(text1, block) != countOf(text2, block)) {
        std::fprintf(stderr, "an export does not import whole:\n%s\n----\n%s\n", text1.c_str(), text2.c_str());
        std::abort();
    }
}

void readIndex(const uint8_t* data, size_t size) {
    FilePath folder, index;
    swatchKindFolder(folder, kSwatchMaterial, true);
    swatchIndexPath(index, kSwatchMaterial);
    FILE* file = std::fopen(index.text(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    std::vector<std::string> names;
    readLibraryIndex(kSwatchMaterial, names);
    for (const std::string& name : names)
        if (!isLegalSwatchFileName(name.c_str()) || name.find('/') != std::string::npos || name[0] == '.') std::abort();
    Desk desk;
    desk.manager->loadMaterialSwatches(nullptr, true, false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    createBuiltInResources();
    // A data folder of this run's own: the libraries read and write there only.
    static char folder[] = "/tmp/kinemora-swatch-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    setenv("XDG_DATA_HOME", folder, 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 200000) return 0;
    static MemoryFile input("swatch-input");
    const int mode = data[0] % 8;
    input.assign(data + 1, size - 1);
    if (mode < 4) {
        roundTripRecord(kKinds[mode], input);
    } else if (mode < 6) {
        roundTripImport(mode == 4 ? kSwatchMaterial : kSwatchLightingStyle, input, (data[0] & 0x80) != 0);
    } else {
        readIndex(data + 1, size - 1);
    }
    return 0;
}
