// importProjectFile: a fresh application for each import reads the project as the program opens it, the
// composition builder rebuilds it in the host, and the application goes again.
#include "plugin/importer/ProjectImport.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "animation/VellTrackManager.h"
#include "app/OrvalisApp.h"
#include "document/VellSceneManager.h"
#include "foundation/BusyCursor.h"
#include "foundation/FilePath.h"
#include "plugin/importer/ImporterHost.h"

namespace {

using namespace hostsdk;

constexpr const char* kImportingLine = "Importing Kinemora animation...";

// The info panel's two lines; the error of the suite, not of the info call.
int showImportingLines() {
    try {
        HostSuite<AdvAppSuiteV1> info(kAdvAppSuite, kAdvAppSuiteVersion);
        info->infoDrawText(kImportingLine, "");
        return info.release();
    } catch (const ImporterHostError& failure) {
        return failure.code;
    }
}

bool readable(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// The application of one import, the process's instance while it lives.
class ImportApplication {
public:
    ImportApplication() : app_(std::make_unique<OrvalisApp>(AppRole::PlugIn)) { OrvalisApp::setInstance(app_.get()); }
    ~ImportApplication() {
        app_.reset();
        OrvalisApp::setInstance(nullptr);
    }
    ImportApplication(const ImportApplication&) = delete;
    ImportApplication& operator=(const ImportApplication&) = delete;
    OrvalisApp& app() { return *app_; }

private:
    std::unique_ptr<OrvalisApp> app_;
};

} // namespace

int importProjectFile(const char* path) {
    BusyCursor cursor(true, false);
    cursor.step(0);
    int result = showImportingLines();
    ImportApplication application;
    if (!application.app().initialize(false)) return kErrOutOfMemory;
    if (result != 0) return result;
    // A host path longer than a path can be is no file this process can open.
    if (path == nullptr || std::strlen(path) > static_cast<size_t>(FilePath::maxLength)) return kErrOutOfMemory;
    FilePath file;
    file.set(path, true);
    if (!readable(file.text())) return kErrOutOfMemory;
    VellSceneManager& scenes = application.app().sceneManager();
    // Inside a host nothing may stop for a picture the project misses.
    scenes.setSkipMissingMapCheck(true);
    if (scenes.openScene(file.text(), {}) != 0) return 1;
    VellTrackManager& tracks = application.app().trackManager();
    tracks.reevaluateTracks();
    return importProjectIntoComp(file.text());
}
