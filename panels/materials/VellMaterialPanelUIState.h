#pragma once

#include "foundation/AString.h"
#include "foundation/DynArray.h"
#include "toolkit/ovUIState.h"

#include <functional>

class SceneX;

// The Material Editor's interface state in workspace and project files: the name of the material it shows and
// which of its ten rows are open. Nothing is written while the preferences file is written.
class VellMaterialPanelUIState : public ovUIState {
public:
    // "ChannelOpen" lines name a row; indexes outside the rows are read and ignored.
    static constexpr int kRowCount = 10;

    VellMaterialPanelUIState() = default;

    const char* className() const override { return "VellMaterialPanelUIState"; }
    NameTable* keywordTable() override;
    int writeBody(CommandIO* io) override;

    // The document's scene: its material of the read name is kept until the state is applied, and while it is
    // written as the preferences file the record writes nothing. None by default.
    void setDocumentScene(std::function<SceneX*()> scene) { documentScene_ = std::move(scene); }
    SceneX* documentScene() const { return documentScene_ ? documentScene_() : nullptr; }

    AString materialName;
    DynArray<uint8_t> channelOpen{0, 10};

    // Stores one row's flag, growing the array to index + 1 entries; false for an index outside the rows.
    bool setChannelOpen(int index, bool open);

private:
    std::function<SceneX*()> documentScene_;
};
