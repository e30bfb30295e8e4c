#pragma once

#include "toolkit/ovRect.h"

#include <functional>
#include <memory>
#include <string>

class SceneX;
class TextBlock;

// The 3D Text window: the text block editor with OK and Cancel, opened by the text commands while they run.
// This is the least of it: it holds the block, its three switches, its place and the editor's private scrap,
// and its modal run is left to a run hook (the program installs the window with the text block editor, a test may
// type for the user); without a hook the run changes nothing and ends as a cancel.
class VellTextDialog {
public:
    // The editor's two values that travel with its scrap.
    struct ScrapValues {
        int values[2] = {0, -1};
    };
    using RunHook = std::function<void(VellTextDialog& dialog)>;

    VellTextDialog(const ovRect& rect, const char* title, TextBlock* block, int left, int top, const double* origin,
                   bool newTrack, bool temporary, void* callerRecord);
    virtual ~VellTextDialog();
    VellTextDialog(const VellTextDialog&) = delete;
    VellTextDialog& operator=(const VellTextDialog&) = delete;

    // The hook every window's run calls (null for none); for the process's one interface thread.
    static void setRunHook(RunHook hook);

    // The block the window edits from now on (a second text command hands its block to an open window).
    void loadBlock(TextBlock* block);
    // Runs the window until it closes; 0.
    int runModal();

    // The three switches the caller sets before the run and reads after it.
    bool centerTextBlock = false;
    bool createWhitespaceObjects = false;
    bool rebuildAllCharacters = false;

    // What the window reports after it closed.
    TextBlock* producedBlock() const { return producedBlock_; }
    void setProducedBlock(TextBlock* block) { producedBlock_ = block; }
    bool textApplied() const { return textApplied_; }
    void setTextApplied(bool applied) { textApplied_ = applied; }
    const ovRect& rect() const { return rect_; }
    void setRect(const ovRect& rect) { rect_ = rect; }
    const std::string& title() const { return title_; }
    TextBlock* block() const { return block_; }
    bool isTemporary() const { return temporary_; }
    bool isNewTrack() const { return newTrack_; }
    void* callerRecord() const { return callerRecord_; }
    const double* origin() const { return origin_; }

    // The text editor's private scrap: a copy of the characters last copied, with its two values; taken over
    // from the previous window and handed back when this one closes.
    void setEditorScrap(std::unique_ptr<TextBlock> scrap, const ScrapValues& values);
    std::unique_ptr<TextBlock> takeEditorScrap();
    TextBlock* editorScrap() const { return editorScrap_.get(); }
    // The scene a scrap handed to the window lives in while the window's caller has not taken it.
    SceneX* scrapScene();
    const ScrapValues& editorScrapValues() const { return scrapValues_; }

private:
    ovRect rect_;
    std::string title_;
    TextBlock* block_ = nullptr;
    TextBlock* producedBlock_ = nullptr;
    bool textApplied_ = false;
    double origin_[3] = {0, 0, 0};
    bool newTrack_ = false;
    bool temporary_ = false;
    void* callerRecord_ = nullptr;
    std::unique_ptr<SceneX> scrapScene_;
    std::unique_ptr<TextBlock> editorScrap_;
    ScrapValues scrapValues_;
};
