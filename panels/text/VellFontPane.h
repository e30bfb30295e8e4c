#pragma once

#include "panels/text/VellFontPaneUIState.h"
#include "toolkit/ovControl.h"

#include <memory>
#include <string>
#include <vector>

class FontFavoriteStore;
class ovScrollbar;
class VellTextManager;
struct FontEntry;

// The font chooser on the left of the 3D Text window: the favourites, a separator and the installed font families
// as a scrolling list of rows, each drawn in its own font while previews are on, with a second column that lists
// the faces of the highlighted family. It reads the text manager's menu list (the font menu's items and the family
// list in one) and the favourites, takes the mouse and the keyboard, and reports every choice to its owner as
// its command (the owner applies it to the text).
class VellFontPane : public ovControl {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kSplitterWidth = 5;
    static constexpr int kScrollBarWidth = 16;
    static constexpr int kListScrollId = 1;
    static constexpr int kFacesScrollId = 2;
    static constexpr int kNarrowest = 142;
    static constexpr int kNarrowestStyleColumn = 66;
    static constexpr int kStyleColumnRoom = 76;
    static constexpr int kPreviewHeight = 14;
    static constexpr int kTypeAheadMilliseconds = 1000;
    // What the pane reports to its owner: 0 .. 999 a favourite's index, or one of these.
    static constexpr int kFontChosen = -1;
    static constexpr int kWidthChanged = 1000;
    static constexpr int kAcceptWindow = 1001;
    static constexpr int kBackToEditor = 1002;
    static constexpr int kFavoritesChanged = 1003;
    static constexpr int kUndo = 1004;
    static constexpr int kRedo = 1005;
    // The face a row is drawn in while previews are off.
    static constexpr const char* kPlainFace = "Arial";

    VellFontPane(const ovRect& bounds, ovWindow* owner, int id, const VellTextManager& fonts,
                 FontFavoriteStore* favorites);
    ~VellFontPane() override;

    // The font menu's item n (numbered from 1 over the menu list, faces included) becomes the selection and the
    // anchor; 0 or less clears both.
    void selectMenuItem(int item);
    // The font menu's current item as the pane last set it (0 for none).
    int menuItem() const { return menuItem_; }
    // The menu-list index of the selected entry; -1 when nothing is selected.
    int selectedEntryIndex() const;
    // The selected entry's font name; "multiple selected" when nothing is selected.
    std::string selectedName() const;
    void setFavoriteCount(int count, bool keepSelection);
    // Favourite n (1 .. 5), when there are that many.
    void selectFavorite(int n);
    // The first entry (after the favourites when skipping them) whose font name is the text, or with prefix
    // match begins with it ignoring case, becomes the anchor and is committed; its row, -1 when none.
    int findByName(const char* text, bool prefixMatch, bool skipFavorites);
    void commitSelection(bool searchByName);
    void scrollToSelection(bool useSelection);
    void updateScrollRanges();
    void setPreviews(bool on);
    void setMaximumWidth(int width) { state_.maximumWidth = width; }
    // The menu list changed (the favourites were rebuilt into it): the rows follow it.
    void rowsChanged();
    // Places the pane and its two scroll bars, keeping the style column inside it.
    void placeAt(const ovRect& bounds);

    int selectedRow() const { return state_.selectedRow; }
    int rowCount() const { return int(rows_.size()); }
    void report(int value);
    // A row's text: the font menu item's text, "---" for the separator, "<unknown font>" outside the rows.
    std::string rowLabel(int row) const;
    std::string rowText(int row) const { return rowLabel(row); }
    std::string faceLabel(int row, int face) const;
    int faceCount(int row) const;
    // The face a row is drawn in as the pane paints now (previews, the Ctrl key and favourites considered).
    std::string rowPreviewFace(int row) const;
    const VellFontPaneUIState& state() const { return state_; }
    int styleColumnWidth() const { return state_.styleColumnWidth; }
    ovScrollbar* listScrollBar() const { return listBar_.get(); }

    // The owner is about to show one of its modal messages, and has closed it. The pane keeps nothing across a
    // message, so both do nothing; a pane that did (a drag, a typed name) would settle it here.
    virtual void beforeModalMessage() {}
    virtual void afterModalMessage() {}
    // The Ctrl key's state as the idle tick polls it; tests and the idle tick set it.
    void setControlHeld(bool held);

    const char* className() const override { return "VellFontPane"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;
    bool onMouseDown(ovEvent& event) override;
    bool onMouseUp(ovEvent& event) override;
    bool onMouseMove(ovEvent& event) override;
    bool onWheel(float dx, float dy) override;
    bool onKeyDown(ovEvent& event) override;
    void onFocusGained() override;
    void onFocusLost() override;
    void onIdle() override;

private:
    struct Row {
        int entry = 0; // the row's first entry in the menu list
        int faces = 0; // the family's faces (0 for a favourite, the separator or a lone face)
    };

    const std::vector<FontEntry>& entries() const;
    const FontEntry* entryOf(int row, int face) const;
    bool isSeparatorRow(int row) const;
    bool isFavoriteRow(int row) const { return row >= 0 && row < state_.favoriteCount; }
    int rowsThatFit() const;
    int width() const;
    int height() const;
    void setAnchor(int row, int face);
    // Navigation keys of each column; true when the key was one.
    bool moveInList(int key);
    bool moveInFaces(int key);
    void typeAhead(char character);
    void deleteSelectedFavorite();
    void pressAt(int x, int y);
    void paintRow(class ovDevice& device, int row, int y, bool focused);
    void paintFaces(class ovDevice& device, int row, bool focused);

    const VellTextManager& fonts_;
    FontFavoriteStore* favorites_;
    VellFontPaneUIState state_;
    std::vector<Row> rows_;
    int menuItem_ = 0;
    std::unique_ptr<ovScrollbar> listBar_;
    std::unique_ptr<ovScrollbar> facesBar_;
};
