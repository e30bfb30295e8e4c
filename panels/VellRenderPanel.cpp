// VellRenderPanel: the render queue, its list file and its unattended run.
#include "panels/VellRenderPanel.h"

#include "document/VellSceneManager.h"
#include "document/VersionLine.h"
#include "foundation/AFile.h"
#include "foundation/AFileIO.h"
#include "foundation/BusyCursor.h"
#include "foundation/FilePath.h"
#include "foundation/LibraryFolders.h"
#include "panels/VellRenderOptionsDialog.h"
#include "panels/layers/VellLayer.h"
#include "panels/layers/VellLayerList.h"
#include "panels/layers/VellLayerListHost.h"
#include "panels/output/RenderToWindowOrFile.h"
#include "platform/movie/MovieWriter.h"
#include "render/RenderItemUnit.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovTickSource.h"

#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <thread>

namespace {

// Keeps a queue of projects to render as rows of a layer list, saves it to a list file and renders
// the queued rows one after another. Each row holds one item; the list's buttons reach the panel
// through ListHost, and edits made there end in writeRenderList. Reading goes the other way: the
// scene manager meets an item block, openEntry supplies an empty item, and its finished callback
// turns it into a row. A run writes the file before each render, because opening a project
// rebuilds the rows from it, so row and item pointers must not be kept across a render.
constexpr const char* kEntryClass = "RenderItemUnit";
constexpr const char* kShortHelp = "This panel lists project files to be rendered in sequence.";
constexpr const char* kLongHelp = "Add projects to this list by clicking on one of the\rplus icons at the bottom of "
                                  "the panel.\r\rOnce your list is ready, click the Render Projects button.";
constexpr const char* kButtonText = "Render Projects";
constexpr const char* kButtonTip = "Start rendering all projects in the list\rthat are Queued and ready.";
constexpr const char* kRunningText = "Press ESCAPE to Abort";
constexpr const char* kNothingToRender = "\rThere is nothing to render.\r\rAdd projects to the list and try again.";
constexpr const char* kNothingQueued =
    "\rThere are no projects in the list that need to be rendered.\r\rAdd projects to the list and try again.";
constexpr const char* kCancelled = "\rBatch rendering cancelled.";
constexpr const char* kSaveFirst = "\rFirst save this project, then you can add it to the Render Queue.";
constexpr const char* kUnableToWriteList =
    "\rUnable to open '%s' file for writing.\r\rSettings may not be saved properly.";
constexpr const char* kLeftTheList = "\rThe render of '%s' ended (%s), but the project is no longer in the list.";
constexpr const char* kOpenPrompt = "INPUT: Select a Kinemora scene to render";
constexpr const char* kSavePrompt = "OUTPUT: Specify the name of the saved movie/sequence";
constexpr int kProjectKind = 20;
constexpr int kMovieKind = RenderItemUnit::kMOV;
constexpr int kButtonX = 5, kButtonY = 5, kButtonWidth = 150, kButtonHeight = 25;
constexpr int kListGap = 5;
constexpr std::size_t kLongestLabel = 255;
// The event value that marks the beginning of a press or drag, before the command proper.
constexpr int kDragStart = -12345;
constexpr int kEndBeepGapMs = 300;

// The last stop of a run, for the run button's guard; one value for the process.
uint32_t lastStopTick = 0;

// "/jobs/a.mov" gives "a.mov"; text without a slash comes back whole, and text that ends in a
// slash gives an empty name.
std::string fileNameOf(const std::string& text) {
    const std::size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// A name's three-letter extension cut, as the output and default names take it.
std::string withoutExtension(const std::string& name) {
    // "clip.mov" becomes "clip". The length test leaves ".mov" whole rather than empty, and
    // "clip.jpeg" stays as it is because its fourth character from the end is not a dot.
    if (name.size() > 4 && name[name.size() - 4] == '.') return name.substr(0, name.size() - 4);
    return name;
}

std::string rowLabel(const RenderItemUnit& item) {
    return fileNameOf(item.ProjectPath.text()).substr(0, kLongestLabel);
}

} // namespace

// The item list's calls into the panel; the list's object commands have no place in the queue.
class VellRenderPanel::ListHost : public VellLayerListHost {
public:
    explicit ListHost(VellRenderPanel& panel) : panel_(panel) {}
    // With no scene and no current object to offer, the scene side of the host interface answers
    // null, false or nothing; the five overrides at the end do the queue's work.
    SceneX* scene() override { return nullptr; }
    Object* currentObject() override { return nullptr; }
    void recordSwitchUndo(const DynArray<SceneMember*>&) override {}
    bool createLatheObject(bool) override { return false; }
    void createNullObject(bool) override {}
    void createPrimitiveObject(bool) override {}
    void createTextObject(bool) override {}
    void openIllustratorFile(bool) override {}
    void import3DModel(bool) override {}
    void convertSelectedObjects() override {}
    void deleteSelectedObjects() override {}
    void deselectAll() override {}
    void syncSelection() override {}
    void selectObjectByName(const char*, bool) override {}
    void refreshPanel(int) override {}
    void newObjectTrackFromTimeline() override {}

    void deleteSelectedRenderItems() override { panel_.removeSelectedItems(); }
    void addOrEditRenderItem(bool addCurrent, VellLayer* row) override { panel_.addOrEditItem(addCurrent, row); }
    void runRenderOptions(VellLayer* row) override { panel_.editTextBatches(row); }
    void saveRenderList() override { panel_.writeRenderList(); }
    void layoutRenderList() override { panel_.relayoutList(); }

private:
    VellRenderPanel& panel_;
};

VellRenderPanel::VellRenderPanel(const ovRect& bounds, ovWindow* parent, const char* title, RenderQueueContext context)
    : VellPanelStandIn(bounds, parent, title, "VellRenderPanel"), context_(std::move(context)),
      listHost_(std::make_unique<ListHost>(*this)) {
    // The list host already exists when ensureControls runs, since the list is given a pointer to
    // it there. If the window has no native handle yet, the controls are made by a later call, for
    // example from onSize.
    setSecondText(kShortHelp);
    setHelpText(kLongHelp);
    ensureControls();
}

// The list, with every row and its item, goes before the host its buttons reach.
VellRenderPanel::~VellRenderPanel() {
    delete list_;
    delete button_;
}

bool VellRenderPanel::ensureControls() {
    // The list doubles as the sign that the controls exist, so repeated calls cost nothing and
    // never make a second set.
    if (list_ != nullptr) return true;
    if (nativeHandle() == nullptr) return false;
    button_ = new ovButton(ovRect(kButtonX, kButtonY, kButtonX + kButtonWidth, kButtonY + kButtonHeight), this,
                           kButtonText, kRenderButton, false, nullptr);
    button_->setToolTip(kButtonTip);
    const int top = kButtonY + kButtonHeight + kListGap;
    // These bounds are provisional; layOut sets the real ones from the client area just below. The
    // list has to be stored before the file is read, because each item read comes back through
    // addItemRow and ensureControls, which would otherwise start making controls again.
    list_ = new VellLayerList(ovRect(0, top, 100, top + 100), this, kItemList, VellLayerList::kRenderQueue, true);
    list_->setHost(listHost_.get());
    layOut();
    // The queue of an earlier run of the program is there from the start.
    if (context_.scenes != nullptr && context_.scenes->currentScene() != nullptr) {
        readRenderList();
        relayoutList();
    }
    return true;
}

void VellRenderPanel::layOut() {
    if (list_ == nullptr) return;
    ovRect client;
    getClientRect(client);
    // Centres the button: a client width of 250 puts its left edge at 50. Below 150 the edge turns
    // negative and the button is cut equally on both sides.
    const int left = (client.width() - kButtonWidth) / 2;
    button_->setBounds(ovRect(left, kButtonY, left + kButtonWidth, kButtonY + kButtonHeight));
    const int top = kButtonY + kButtonHeight + kListGap;
    // The list starts at 35 (5 + 25 + 5) and fills the rest. In a panel lower than that its bottom
    // is held at its top, so the height becomes zero and not negative.
    list_->setBounds(ovRect(0, top, client.width(), std::max(top, client.height())));
}

bool VellRenderPanel::onSize(ovEvent&) {
    if (!ensureControls()) return true;
    layOut();
    return true;
}

void VellRenderPanel::tell(const char* text) const {
    // A callback in the context takes the place of the message box, so a caller can run the queue
    // without a dialog waiting for an answer. The beep, movie and clock callbacks work the same
    // way.
    if (context_.showMessage)
        context_.showMessage(text);
    else
        ovMessageBox(text, nullptr);
}

void VellRenderPanel::beep() const {
    if (context_.beep)
        context_.beep();
    else
        warningBeep();
}

bool VellRenderPanel::moviesAvailable() const {
    return context_.moviesAvailable ? context_.moviesAvailable() : MovieWriter::isAvailable();
}

// ---- the rows

void VellRenderPanel::addItemRow(RenderItemUnit* item) {
    // Takes ownership of the item in every case: it passes to the new row, or is deleted here when
    // the panel has no controls to show it in.
    if (item == nullptr) return;
    // The item just read is handed over by its own end; any other item comes as the caller's to give.
    std::unique_ptr<RenderItemUnit> owned(reading_.get() == item ? reading_.release() : item);
    if (!ensureControls()) return;
    VellLayer* row = list_->createRow(VellLayer::kRenderRow);
    row->setItemLabel(rowLabel(*owned).c_str());
    row->setDepth(1);
    row->setRowSelected(false);
    // The label is taken from the item earlier, while the local pointer still owns it; after this
    // release that pointer is null.
    row->setRenderItem(owned.release());
    list_->appendRow(row);
}

int VellRenderPanel::rowCount() const {
    return list_ != nullptr ? list_->countRows(false) : 0;
}

std::string VellRenderPanel::rowName(int row) const {
    RenderItemUnit* item = rowItem(row);
    return item != nullptr ? rowLabel(*item) : std::string();
}

RenderItemUnit* VellRenderPanel::rowItem(int row) const {
    // A negative index, a missing list and a row without an item all give null, so callers test
    // one result.
    VellLayer* layer = list_ != nullptr && row >= 0 ? list_->topRowAt(row) : nullptr;
    return layer != nullptr ? layer->renderItem() : nullptr;
}

void VellRenderPanel::relayoutList() {
    if (list_ == nullptr) return;
    list_->renumberRows();
    list_->layoutRows();
    list_->refreshAllRows();
    list_->invalidate();
}

void VellRenderPanel::selectionChanged(int mode) {
    // The base class counts and journals the call before the rows are laid out again.
    VellPanelStandIn::selectionChanged(mode);
    relayoutList();
}

void VellRenderPanel::refreshFromModel() {
    VellPanelStandIn::refreshFromModel();
    // The rows are replaced by what the file holds. The selectionChanged call that follows lays
    // them out, so a refresh is also counted as a selection change with mode 0.
    readRenderList();
    selectionChanged(0);
}

// ---- the list file

std::string VellRenderPanel::renderListPath() {
    FilePath path;
    // The default place is the user data folder, under a file name made from the product name and
    // the list suffix; a path in the context overrides it, see listPath.
    userDataFolder(path, productFileName(kRunningProductName, kListSuffix).cString());
    return path.text();
}

std::string VellRenderPanel::listPath() const {
    return context_.listPath.empty() ? renderListPath() : context_.listPath;
}

CommandEnabler* VellRenderPanel::openEntry(void* owner) {
    auto* panel = static_cast<VellRenderPanel*>(owner);
    // Called through the block hook for an item block, with the panel as the owner pointer. The
    // panel holds the half-read item, so one whose block never finishes is freed by the reset
    // after the read. A finished one leaves reading_ in addItemRow, which keeps the reset from
    // deleting an item that a row now owns.
    panel->reading_ = std::make_unique<RenderItemUnit>();
    panel->reading_->setFinished([panel](RenderItemUnit* entry) { panel->addItemRow(entry); });
    return panel->reading_.get();
}

int VellRenderPanel::readRenderList() {
    if (context_.scenes == nullptr) return VellSceneManager::kNotOpened;
    return readRenderList(*context_.scenes, listPath().c_str());
}

int VellRenderPanel::readRenderList(VellSceneManager& manager, const char* path) {
    // The old rows go first, so reading twice does not double the queue. This also deletes their
    // items, and pointers to them from before the call are invalid afterwards.
    if (list_ != nullptr) list_->removeAllRows();
    ProjectBlockHook hook;
    hook.className = kEntryClass;
    hook.open = openEntry;
    hook.owner = this;
    manager.registerBlockHook(hook);
    VellSceneManager::ReadOptions options;
    const int result = manager.readSceneFile(path, options);
    // The hook names this panel: it goes with the read, so no later project read reaches a closed panel.
    manager.registerBlockHook(ProjectBlockHook{kEntryClass, nullptr, nullptr, nullptr, false});
    reading_.reset();
    // The rows after a damaged block are lost to the rows, not to the user: the file is kept before a write.
    if (result != 0 && result != VellSceneManager::kNotOpened) keepOldFile_ = true;
    // The selection travels in the items: writeRenderList copies each row's state into Selected,
    // and this loop puts it back once all rows exist.
    for (int i = 0; i < rowCount(); ++i)
        if (VellLayer* row = list_->topRowAt(i)) row->setRowSelected(row->renderItem()->Selected);
    return result;
}

int VellRenderPanel::writeRenderList() {
    const std::string path = listPath();
    // Set when the last read failed part way. The copy is made only if the list file exists and no
    // ".bak" is there yet, so an earlier copy is never replaced by a later one. The flag is then
    // cleared, and the next write goes straight to the file.
    if (keepOldFile_) {
        const std::string kept = path + ".bak";
        if (::access(path.c_str(), F_OK) == 0 && ::access(kept.c_str(), F_OK) != 0)
            copyFile(path.c_str(), kept.c_str());
        keepOldFile_ = false;
    }
    AFileIO io(context_.scenes, false);
    if (io.openOutput(path.c_str()) != 0) {
        char text[512];
        std::snprintf(text, sizeof text, kUnableToWriteList, fileNameOf(path).c_str());
        tell(text);
        return -1;
    }
    for (int i = 0; i < rowCount(); ++i) {
        VellLayer* row = list_->topRowAt(i);
        RenderItemUnit* item = row != nullptr ? row->renderItem() : nullptr;
        if (item == nullptr) continue;
        // The row knows the current selection, the item only the one last stored, so it is brought
        // up to date before the block is written.
        item->Selected = row->isSelected();
        item->writeBlock(&io);
    }
    // A failure that shows only on closing counts as a failed write too; runQueue relies on this
    // result before it lets a project be opened.
    if (io.closeOutput() != 0) {
        char text[512];
        std::snprintf(text, sizeof text, kUnableToWriteList, fileNameOf(path).c_str());
        tell(text);
        return -1;
    }
    return 0;
}

// ---- the user's operations

void VellRenderPanel::addOrEditItem(bool fromCurrentProject, VellLayer* row) {
    if (!ensureControls()) return;
    // Three sources for the project: an existing row keeps its own and only its output is asked
    // for, the current document must have been saved, and otherwise the user picks a file.
    RenderItemUnit* editing = row != nullptr ? row->renderItem() : nullptr;
    std::string project;
    if (editing != nullptr) {
        project = editing->ProjectPath.text();
    } else if (fromCurrentProject) {
        project = context_.documentPath ? context_.documentPath() : std::string();
        if (project.empty()) {
            tell(kSaveFirst);
            return;
        }
    } else {
        ovFileSpec file;
        const int kinds[1] = {kProjectKind};
        if (!file.chooseOpenFile(1, kinds, kOpenPrompt)) return;
        project = file.path();
    }
    if (project.empty()) {
        beep();
        return;
    }
    const std::string defaultName = withoutExtension(fileNameOf(project));
    // One place more than the picture kinds, for the movie kind, which comes first when movies can
    // be written. The first picture kind is then at index 1, otherwise at 0, so the filter index
    // has meaning only together with this array.
    int kinds[std::size(renderdriver::kPictureKinds) + 1];
    int count = 0;
    if (moviesAvailable()) kinds[count++] = kMovieKind;
    for (int kind : renderdriver::kPictureKinds) kinds[count++] = kind;
    // The dialog opens on the edited item's kind. If that kind is not offered now, or the row is
    // new, the first entry stays chosen.
    int filter = 0;
    if (editing != nullptr)
        for (int i = 0; i < count; ++i)
            if (kinds[i] == editing->Type) filter = i;
    int kind = kinds[filter];
    ovFileSpec output;
    if (!output.chooseSaveFile(count, kinds, kSavePrompt, defaultName.c_str(), &kind, &filter)) return;
    std::string outputPath = output.path();
    const std::string outputName = fileNameOf(outputPath);
    // The test looks at the file name alone, so a dot in a folder name cannot match. The name is
    // the tail of the path, so cutting four characters from the path cuts the same extension:
    // "/out/a.mov" becomes "/out/a".
    if (outputName.size() > 4 && outputName[outputName.size() - 4] == '.') outputPath.resize(outputPath.size() - 4);

    std::vector<uint8_t> settings;
    if (kind == kMovieKind) {
        // An edited item offers its own settings, a new one those used last. An empty answer means
        // no settings were chosen and ends the operation with the row and the remembered settings
        // unchanged.
        const std::vector<uint8_t>& preload = editing != nullptr ? editing->OutputChunk : rememberedCompression_;
        if (context_.chooseCompression) settings = context_.chooseCompression(preload);
        if (settings.empty()) return;
        // Assigned only after the chooser has returned, since preload may be a reference to this
        // very vector.
        rememberedCompression_ = settings;
    }
    auto* item = new RenderItemUnit(moviesAvailable());
    item->ProjectPath.setNormalized(project.c_str());
    item->OutputPath.setNormalized(outputPath.c_str());
    item->Type = kind;
    item->OutputChunk = std::move(settings);
    // -1 renders all text batches, the value the options dialog also uses for its checked box.
    item->VariableIndex = -1;

    // From here on nothing can be cancelled. Deselecting earlier would lose the user's selection
    // when one of the dialogs is dismissed.
    list_->deselectAllRows();
    VellLayer* target = row;
    if (target != nullptr) {
        // The old item goes with its statuses and text-batch choice.
        target->setRenderItem(item);
        target->setItemLabel(rowLabel(*item).c_str());
    } else {
        target = list_->createRow(VellLayer::kRenderRow);
        target->setItemLabel(rowLabel(*item).c_str());
        target->setDepth(1);
        target->setRenderItem(item);
        list_->appendRow(target);
    }
    target->setRowSelected(true);
    relayoutList();
    writeRenderList();
}

void VellRenderPanel::removeSelectedItems() {
    if (list_ == nullptr) return;
    // Goes from the last row to the first because a removal moves the later rows up. With rows 1
    // and 2 selected, a forward loop would remove 1, find the old row 2 at index 1 and step past
    // it.
    for (int i = rowCount() - 1; i >= 0; --i) {
        VellLayer* row = list_->topRowAt(i);
        if (row != nullptr && row->isSelected()) list_->removeRowAt(i);
    }
    relayoutList();
    writeRenderList();
}

void VellRenderPanel::editTextBatches(VellLayer* row) {
    RenderItemUnit* item = row != nullptr ? row->renderItem() : nullptr;
    // The dialog writes directly into the row's item, so there is nothing to copy back when it
    // closes.
    if (item != nullptr) VellRenderOptionsDialog::run(*item);
}

bool VellRenderPanel::onCommand(ovEvent& event) {
    VellPanelStandIn::onCommand(event);
    // Without this return, the event that begins a press would already start or stop the run,
    // before the command itself arrives.
    if (event.value == kDragStart) return true;
    if (event.commandId == kRenderButton) {
        // During a run this command arrives while runQueue is still active. Clearing the flag ends
        // its loop, and the renderer holds a pointer to the same flag, so the item in progress can
        // stop as well.
        if (running_) {
            running_ = false;
            lastStopTick = context_.tickCount ? context_.tickCount() : ovTickCount();
            return true;
        }
        const uint32_t now = context_.tickCount ? context_.tickCount() : ovTickCount();
        // Keeps a further press just after a stop from starting the queue again. Zero means that
        // no stop has happened yet. The unsigned difference stays right when the counter wraps: a
        // stop at 0xFFFFFFF0 and a press at 0x10 are 32 ms apart.
        if (lastStopTick != 0 && now - lastStopTick <= kRestartGuardMs) return true;
        runQueue();
        return true;
    }
    if (event.commandId == kItemList) relayoutList();
    return true;
}

// ---- the run

VellLayer* VellRenderPanel::renderedRow(int index, const std::string& project, const std::string& output) const {
    const auto holds = [&](VellLayer* row) {
        RenderItemUnit* item = row != nullptr ? row->renderItem() : nullptr;
        return item != nullptr && project == item->ProjectPath.text() && output == item->OutputPath.text();
    };
    if (list_ == nullptr) return nullptr;
    // The old index is tried first, which settles the case of two rows with the same project and
    // output.
    if (VellLayer* row = list_->topRowAt(index); holds(row)) return row;
    // If the row has moved, only one still marked as rendering will do, so a finished or waiting
    // duplicate does not receive the result.
    for (int i = 0; i < rowCount(); ++i) {
        VellLayer* row = list_->topRowAt(i);
        if (holds(row) && row->renderItem()->Status == RenderItemUnit::kRendering) return row;
    }
    return nullptr;
}

void VellRenderPanel::runQueue() {
    if (!ensureControls()) return;
    int queued = 0;
    // Counted before anything is asked or changed, so a queue with no work does not make the user
    // close the scene.
    for (int i = 0; i < rowCount(); ++i)
        if (rowItem(i) != nullptr && rowItem(i)->Status == RenderItemUnit::kNotRendered) ++queued;
    if (queued == 0) {
        tell(rowCount() == 0 ? kNothingToRender : kNothingQueued);
        return;
    }
    if (context_.confirmCloseScene && !context_.confirmCloseScene()) {
        tell(kCancelled);
        return;
    }
    // Taken now because the renders open other projects; both values go to reopenProject at the
    // end.
    const std::string documentPath = context_.documentPath ? context_.documentPath() : std::string();
    const int batchNumber = context_.scenes != nullptr ? context_.scenes->textVariables().batchNumber() : 1;
    list_->deselectAllRows();
    const std::string buttonText = button_->text();
    button_->setText(kRunningText);
    running_ = true;

    int rendered = 0;
    VellLayer* previous = nullptr;
    std::vector<std::string> unwritten;
    // The row count is read afresh on each pass, since a render may have rebuilt the list.
    for (int i = 0; i < rowCount() && running_; ++i) {
        // Takes the highlight off the row finished in the last pass. The pointer comes from
        // renderedRow, after any rebuild, so it is still good here.
        if (previous != nullptr) {
            previous->setRowSelected(false);
            previous->redrawNow(true);
            previous = nullptr;
        }
        VellLayer* row = list_->topRowAt(i);
        RenderItemUnit* item = row != nullptr ? row->renderItem() : nullptr;
        if (item == nullptr || item->Status != RenderItemUnit::kNotRendered) continue;
        row->setRowSelected(true);
        // Marked before the file is written, so that renderedRow can look for this status in the
        // rows afterwards.
        item->Status = RenderItemUnit::kRendering;
        item->CompletedStatus = RenderItemUnit::kRenderedPartial;
        if (writeRenderList() != 0) {
            // Without the file the project open would rebuild the rows from an older list: the run stops here.
            item->Status = RenderItemUnit::kNotRendered;
            item->CompletedStatus = RenderItemUnit::kNotQueued;
            break;
        }
        relayoutList();
        row->redrawNow(true);
        // Copied as strings because the item may be gone when the render returns; they are the key
        // by which its row is found again.
        const std::string project = item->ProjectPath.text();
        const std::string output = item->OutputPath.text();
        const BatchRenderOutcome outcome = context_.renderItem ? context_.renderItem(*item, &running_)
                                                               : renderBatchItem(context_.batch, *item, &running_);
        ++rendered;
        if (!outcome.unwrittenFile.empty()) unwritten.push_back(outcome.unwrittenFile);
        // A stopped render is marked partial and a failed one as an error; any other result counts
        // as done.
        const int status = outcome.result == BatchRenderOutcome::kStopped  ? RenderItemUnit::kRenderedPartial
                           : outcome.result == BatchRenderOutcome::kFailed ? RenderItemUnit::kRenderedError
                                                                           : RenderItemUnit::kRenderedOK;
        // The project's open read the rows again from the file: the item is found by what it renders.
        if (VellLayer* done = renderedRow(i, project, output)) {
            done->renderItem()->Status = status;
            done->renderItem()->CompletedStatus = status;
            relayoutList();
            done->redrawNow(true);
            previous = done;
        } else {
            char text[1024];
            std::snprintf(text, sizeof text, kLeftTheList, fileNameOf(project).c_str(),
                          RenderItemUnit::statusName(status));
            tell(text);
        }
        // A stop or a failure ends the whole run. The rows after it keep their status and are
        // picked up by the next run.
        if (outcome.result != BatchRenderOutcome::kRendered) break;
    }
    running_ = false;
    button_->setText(buttonText.c_str());
    // The file still shows the last item as rendering, so the final statuses are written once
    // more.
    writeRenderList();
    // Reported after the loop, so that a file that could not be written does not hold up the
    // remaining items.
    for (const std::string& file : unwritten) {
        char text[1024];
        std::snprintf(text, sizeof text, renderdriver::kUnableToWrite, file.c_str());
        tell(text);
    }
    // No render was begun, so there is no document to bring back and no end signal to give.
    if (rendered == 0) {
        tell(rowCount() == 0 ? kNothingToRender : kNothingQueued);
        return;
    }
    if (context_.reopenProject) context_.reopenProject(documentPath, batchNumber);
    if (context_.endBeeps) {
        context_.endBeeps();
    } else {
        beep();
        // Keeps the two beeps apart so they are heard as two; the calling thread sleeps for those
        // 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(kEndBeepGapMs));
        beep();
    }
    relayoutList();
}
