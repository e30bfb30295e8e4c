// Camera view blocks come with project files from outside: any bytes must give views or the reader's failure,
// never a crash, a hang or an overrun. The views that were read are used as a user would (listed in the views
// menu, applied to the scene camera and undone), saved, read again and saved again: the last two texts must be
// the same.
#include "document/MemberKinds.h"
#include "document/UndoSteps.h"
#include "document/VellCameraManager.h"
#include "document/VellCameraView.h"
#include "document/VellSceneManager.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "fuzz/MemoryFile.h"
#include "scene/SceneX.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A manager with its camera views; the views go before the scene manager they registered with.
struct Document {
    std::unique_ptr<VellSceneManager> scenes = std::make_unique<VellSceneManager>();
    std::unique_ptr<VellCameraManager> views;
    Document() {
        scenes->adoptScene(std::make_unique<SceneX>("Untitled"));
        views = std::make_unique<VellCameraManager>(scenes.get());
    }
    ~Document() { views.reset(); }
};

std::unique_ptr<Document> readDocument(const char* path) {
    auto document = std::make_unique<Document>();
    AFileIO io(document->scenes.get(), false);
    if (io.openInput(path) != 0) std::abort();
    if (document->scenes->readProject(&io) != 0) return nullptr;
    return document;
}

std::string writeDocument(Document& document, MemoryFile& file) {
    AFile out(file.path());
    if (out.openWrite() != 0) std::abort();
    {
        AFileIO io(document.scenes.get(), false);
        io.setOutput(&out);
        document.scenes->writeBody(&io);
        if (io.closeOutput() != 0) std::abort();
    }
    if (out.close() != 0) std::abort();
    return file.text();
}

void useViews(Document& document) {
    VellCameraManager& views = *document.views;
    views.viewsMenuItems(true);
    SceneX* scene = document.scenes->currentScene();
    for (int i = 1; i < views.viewCount() && i < 8; ++i) {
        views.setStandardView(VellCameraManager::kCurrentViewType + i, true, nullptr, false);
        undoSceneStep(scene);
        redoSceneStep(scene);
    }
    clearUndoHistory(scene);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 100000) return 0;
    static MemoryFile input("views-input");
    static MemoryFile first("views-first");
    static MemoryFile second("views-second");
    input.assign(data, size);

    std::unique_ptr<Document> document = readDocument(input.path());
    if (!document) return 0;
    useViews(*document);
    const std::string text1 = writeDocument(*document, first);
    document.reset();

    std::unique_ptr<Document> again = readDocument(first.path());
    if (!again) {
        std::fprintf(stderr, "written views do not read back:\n%s\n", text1.c_str());
        std::abort();
    }
    const std::string text2 = writeDocument(*again, second);
    std::unique_ptr<Document> third = readDocument(second.path());
    if (!third) std::abort();
    const std::string text3 = writeDocument(*third, first);
    if (text2 != text3) {
        std::fprintf(stderr, "unstable view text:\n%s\n----\n%s\n", text2.c_str(), text3.c_str());
        std::abort();
    }
    return 0;
}
