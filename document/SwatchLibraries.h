#pragma once

#include "document/SwatchFiles.h"

#include <functional>
#include <memory>

class SceneX;
class SwatchStudio;
class VellLightingStyleManager;
class VellLightManager;
class VellMaterialManager;
class VellObjectStyleManager;
class VellSceneManager;
class VellStyle;
class VellSwatchManager;

// What the swatch panels show, as the libraries see it: which panels are open, the six material docks, and the
// records the Material Editor and the Light Editor show. The panels fill it; until they exist it is the bin
// model the gestures are driven through.
struct SwatchPanelModel {
    static constexpr int kDockCount = 6;
    static constexpr int kPanelKinds = 16;

    bool open[kPanelKinds] = {};
    VellStyle* docks[kDockCount] = {};
    VellStyle* materialEditor = nullptr;
    VellStyle* lightEditor = nullptr;
    // The open Material Docks panel gives a dock's record (or none) to that part of the selected objects; set
    // while the panel is open.
    std::function<void(int dock, VellStyle* record)> applyDock;

    bool isOpen(int kind) const { return kind >= 0 && kind < kPanelKinds && open[kind]; }
    // The dock showing the record, or -1.
    int dockOf(const VellStyle* record) const;
    // The panels let go of a record that is going.
    void forget(const VellStyle* record);
};

// The four swatch libraries of the document, with the studio their thumbnails render in and the panel model
// their gestures act on. The application owns one for the run and hands it to the scene manager, which stores
// the libraries on disk; the libraries must go before the scenes their records live in.
class SwatchLibraries {
public:
    // A three-button question (1, 2 or 3; anything else counts as the last button) and a plain message.
    using Question = std::function<int(const char* message, const char* first, const char* second, const char* third)>;
    using Message = std::function<void(const char* message)>;

    explicit SwatchLibraries(VellSceneManager& manager);
    ~SwatchLibraries();
    SwatchLibraries(const SwatchLibraries&) = delete;
    SwatchLibraries& operator=(const SwatchLibraries&) = delete;

    VellSceneManager& sceneManager() { return manager_; }
    SwatchStudio& studio() { return *studio_; }
    SwatchPanelModel& panels() { return panels_; }
    VellMaterialManager& materials() { return *materials_; }
    VellObjectStyleManager& objectStyles() { return *objectStyles_; }
    VellLightManager& lights() { return *lights_; }
    VellLightingStyleManager& lightingStyles() { return *lightingStyles_; }
    VellSwatchManager& manager(SwatchKind kind);
    SceneX* currentScene();

    // The user is asked through the toolkit's alerts unless another answerer is installed (tests, plug-ins).
    void setQuestion(Question question) { question_ = std::move(question); }
    void setMessage(Message message) { message_ = std::move(message); }
    int ask(const char* message, const char* first, const char* second, const char* third);
    void tell(const char* message);
    // Refreshes the open panel of that kind through the scene manager's panel hooks.
    void refreshPanel(int kind);
    // Every record leaves the libraries (their files stay): the scenes their members live in are going.
    void releaseRecords();

private:
    VellSceneManager& manager_;
    std::unique_ptr<SwatchStudio> studio_;
    SwatchPanelModel panels_;
    Question question_;
    Message message_;
    std::unique_ptr<VellMaterialManager> materials_;
    std::unique_ptr<VellObjectStyleManager> objectStyles_;
    std::unique_ptr<VellLightManager> lights_;
    std::unique_ptr<VellLightingStyleManager> lightingStyles_;
};
