// The 3D Text window's OK, Cancel and favourites.
#include "document/VellTextManager.h"
#include "foundation/Utf8Text.h"
#include "panels/text/FontFavoriteStore.h"
#include "panels/text/TextBlockFonts.h"
#include "panels/text/VellFontPane.h"
#include "panels/text/VellTextDialog.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPrompt.h"
#include "views/TextBlockLayout.h"
#include "views/VellTextEdit.h"

#include <cstdio>
#include <cstring>
#include <string>

DynArray<TextAttr*> favoriteArray(const FontFavoriteStore* favorites);

namespace {

constexpr int kAlertStyle = 4;
// Answers of modalAlert count from 1 in the order its buttons are passed; where a third button is
// offered, its answer is compared with a plain 3.
constexpr int kFirstButton = 1, kSecondButton = 2;
// Both lengths count characters of the markup, opening "<<" included. A pending "<<1:description"
// has 15, more than 13, so askVariables shows its first 11 and three dots: "<<1:descrip...". One
// of 13 characters is shown whole.
constexpr size_t kShownVariableLength = 11;
constexpr size_t kLongestVariableShownWhole = 13;
// The editor links a letter typed anew below this index.
constexpr int kFirstNewLink = -100;

// Replaces the characters and runs of the block by those of the typed text, keeping the block's own settings.
void replaceTextBlockText(TextBlock& block, const TextBlock& typed) {
    // The old characters go first, so the inserts below can count from 0. The typed text must be a
    // different block, or this would empty the source as well.
    block.deleteRange(0, block.charCount());
    // Used for a typed character that has no attributes of its own, so that insertChar still gets
    // a run to file it under.
    TextAttr fallback;
    for (int k = 0; k < typed.charCount(); ++k) {
        const TextAttr* attr = typed.attributeOf(k);
        // The insert lets the block find or make its own run for these attributes; the character's
        // remaining fields follow with assign.
        block.insertChar(k, typed.charAt(k)->code, attr ? *attr : fallback, false);
        TextChar* character = block.charAt(k);
        // A run index counts in the run table of its own block. If the typed letter sits in run 5
        // there and the insert filed it under run 2 here, assign would bring the 5 along, so the 2
        // is kept aside and put back.
        const int run = character->attrIndex;
        character->assign(*typed.charAt(k));
        character->attrIndex = run;
    }
    block.setMaxWidth(typed.maxWidth());
    // The runs the block held before that no character uses any more go.
    block.compactAttributes();
}

// The text of an unclosed variable markup of the typed text, empty when every markup closes.
std::string unclosedVariable(const TextBlock& typed) {
    std::string text;
    for (int k = 0; k < typed.charCount(); ++k) text.push_back(char(typed.charAt(k)->code & 0xFF));
    // Scans pair by pair without nesting: the first ">>" after a "<<" closes it, and the search
    // goes on behind that. "a<<1:x>>b<<2" passes the first markup and returns "<<2", while
    // "<<1:<<2>>" counts as closed.
    size_t at = 0;
    while ((at = text.find("<<", at)) != std::string::npos) {
        const size_t close = text.find(">>", at + 2);
        // The result runs from the unclosed "<<" to the end of the text, not just to the end of a
        // word or line, which is why the caller shortens it for display.
        if (close == std::string::npos) return text.substr(at);
        at = close + 2;
    }
    return {};
}

// Compares alignment and the numeric settings, exactly and without tolerance. A change of font
// alone does not count here; askTweaks notices it when it alters a letter's width or place.
bool runsDiffer(const TextAttr& a, const TextAttr& b) {
    return a.alignment != b.alignment || a.size != b.size || a.leading != b.leading || a.spacing != b.spacing ||
           a.widthScale != b.widthScale || a.heightScale != b.heightScale || a.baseShift != b.baseShift ||
           a.kerning != b.kerning;
}

} // namespace

// May be called before the editor exists: the scrap and its values are then just stored. With an
// editor present, its private clipboard is loaded at once.
void VellTextDialog::setEditorScrap(std::unique_ptr<TextBlock> scrap, const ScrapValues& values) {
    editorScrap_ = std::move(scrap);
    scrapValues_ = values;
    if (editor_ && editorScrap_) {
        VellTextEdit::PrivateClipboard clipboard;
        // The editor is handed a block of its own, built from the scrap, so that the window still
        // owns editorScrap_ and takeEditorScrap can give it away.
        clipboard.block = std::make_unique<TextBlock>(editorScrap_.get());
        clipboard.start = values.values[0];
        // A negative length counts as empty; the start is passed on as it came.
        clipboard.length = std::max(0, values.values[1]);
        editor_->loadPrivateClipboard(std::move(clipboard));
    }
}

// Ownership passes to the caller, and the window holds no scrap afterwards: a second call gives
// null unless setEditorScrap or close has stored a new one.
std::unique_ptr<TextBlock> VellTextDialog::takeEditorScrap() {
    return std::move(editorScrap_);
}

SceneX* VellTextDialog::scrapScene() {
    // Made at the first request and reused after that. The window keeps ownership; callers get a
    // plain pointer.
    if (!scrapScene_) scrapScene_ = std::make_unique<SceneX>("__TempVellTextBlockPrivateScrap scene");
    return scrapScene_.get();
}

// The common way out of accept and cancel. It does not touch state_, so whoever reads the answer
// after the loop relies on accept having set accepted beforehand.
void VellTextDialog::close() {
    VellTextEdit::PrivateClipboard clipboard = editor_->savePrivateClipboard();
    // Without a clipboard block the scrap and values given earlier stay as they are, so closing
    // without a copy does not lose them.
    if (clipboard.block) {
        // The editor's blocks go with it; the window keeps its own copy until its caller takes it.
        auto kept = std::make_unique<TextBlock>(scrapScene(), "__TempVellTextBlockPrivateScrap");
        kept->copyWithFonts(*clipboard.block);
        editorScrap_ = std::move(kept);
        // Same layout as setEditorScrap reads: start in slot 0, length in slot 1. The two methods
        // must change together.
        scrapValues_.values[0] = clipboard.start;
        scrapValues_.values[1] = clipboard.length;
    }
    hide();
    ovQuit();
}

// The editor's working state goes with the window: the editor may still be inside its own key handling here.
void VellTextDialog::cancel() {
    close();
}

// The alerts, messages and prompts here go through these three wrappers, which tell the font pane
// before and after. The two pane calls must stay paired, so do not return between them.
int VellTextDialog::modalAlert(const char* text, const char* first, const char* second, const char* third) {
    pane_->beforeModalMessage();
    const int answer = ovAlert(this, text, first, second, third, kAlertStyle, nullptr);
    pane_->afterModalMessage();
    return answer;
}

void VellTextDialog::modalMessage(const char* text) {
    pane_->beforeModalMessage();
    ovMessageBox(text, this);
    pane_->afterModalMessage();
}

bool VellTextDialog::modalPrompt(const char* title, const char* question, char* text) {
    pane_->beforeModalMessage();
    // The same buffer supplies the suggested text and receives the answer, so the caller's
    // proposal is overwritten by what the user types.
    const bool answered = askForText(this, title, question, 200, text, text);
    pane_->afterModalMessage();
    return answered;
}

// True means that accept may go on, false that the user wants to edit again. Without a flag to
// remember the warning, it is asked at every OK with small text.
bool VellTextDialog::askSizeWarning() {
    if (services_.sizeWarningGiven && *services_.sizeWarningGiven) return true;
    const TextBlock* working = editor_->textBlock();
    bool small = false;
    // One run below the limit is enough. The test covers the whole run table, not the selection,
    // and a missing text block counts as having no small run.
    for (int i = 0; working && i < working->attributeCount(); ++i)
        small = small || working->attributeAt(i)->size < kSmallestWarnedSize;
    if (!small) return true;
    // Set before the alert opens, so choosing "Edit" counts as warned too: the next OK passes this
    // question even if the size is still small.
    if (services_.sizeWarningGiven) *services_.sizeWarningGiven = true;
    return modalAlert(
               "Warning: You have set the font size below 60.\rPresets and smoothing are designed to work with\r72 "
               "point letters. Using smaller values will\rmake your letters look blocky and will require\rextra "
               "adjustments. Only use values smaller than 72\rwhen you know what you're doing.",
               "OK", "Edit", nullptr) != kSecondButton;
}

bool VellTextDialog::askVariables(std::string*) {
    const std::string pending = unclosedVariable(*editor_->textBlock());
    // Nothing left open means no question. Otherwise only "Edit Text Again" keeps the window open.
    if (pending.empty()) return true;
    const std::string shown =
        pending.size() > kLongestVariableShownWhole ? pending.substr(0, kShownVariableLength) + "..." : pending;
    const std::string message = "Error while parsing the variable: " + shown +
                                "\r\rExample variable format: <<1:description>>\r\rIf you Keep Edits, the variable "
                                "will be ignored.";
    return modalAlert(message.c_str(), "Keep Edits", "Edit Text Again", nullptr) != kSecondButton;
}

bool VellTextDialog::askTweaks() {
    // Cleared first, so that leaving early below cannot carry over a reset from an earlier call.
    state_.resetTweaks = false;
    if (state_.textOnly || !services_.hasTweaks || !saved_ || saved_->charCount() == 0) return true;
    // Compared on a laid-out copy of the typed text: the block is not written before every question is answered.
    TextBlock typed(savedScene_.get(), "__TextDialogTweakTest");
    // The layout below moves letters, so it works on a copy and the editor's own text stays
    // untouched.
    typed.copyFrom(*editor_->textBlock());
    const TextAttr defaults;
    layoutTextBlockLines(typed, block_->maxWidth(), defaults);
    bool changed =
        saved_->isCentred() != isCenterTextBlockChecked() || typed.attributeCount() != saved_->attributeCount();
    // A letter shifts when it is new or when its place, width or shift differ from the letter it was.
    for (int k = 0; !changed && k < typed.charCount(); ++k) {
        const TextChar* character = typed.charAt(k);
        // origIndex ties a typed letter to its place in the saved text, so letter 4 is compared
        // with saved letter 4 even if it now stands sixth. Indices from -99 to -1, or past the
        // saved text, are not compared. A deleted letter shows only through the letters it moves,
        // or through the centring and run checks.
        if (character->origIndex <= kFirstNewLink) {
            changed = true;
        } else if (character->origIndex >= 0 && character->origIndex < saved_->charCount()) {
            const TextChar* was = saved_->charAt(character->origIndex);
            changed = was->posX != character->posX || was->posY != character->posY ||
                      was->charWidth != character->charWidth || was->baseShift != character->baseShift;
        }
    }
    // Reached with changed still false only if both blocks have equally many runs, which the first
    // test made sure of; without it saved_->attributeAt(i) could run past the end.
    for (int i = 0; !changed && i < typed.attributeCount(); ++i)
        changed = runsDiffer(*typed.attributeAt(i), *saved_->attributeAt(i));
    if (!changed) return true;
    const int answer =
        modalAlert("Editing tweaked text can cause the letters to shift. We recommend that you reset the "
                   "tweaks and use the Pose positioning controls instead.\r\r\rWould you like to Reset "
                   "the tweaks or Preserve them?",
                   "Reset", "Preserve", "Cancel");
    // Cancel keeps the window open with nothing written. "Preserve" goes on with resetTweaks
    // false.
    if (answer == 3) return false;
    state_.resetTweaks = answer == kFirstButton;
    return true;
}

void VellTextDialog::accept() {
    // With no block to write to, or no typed text, OK acts like Cancel: the window closes and
    // accepted is not set.
    if (block_ == nullptr || !editor_->textBlock()) return close();
    std::string expanded;
    // Each question may keep the window open; the block is written only once they are all answered.
    if (!askSizeWarning() || !askVariables(&expanded) || !askTweaks()) return;
    state_.accepted = true;
    writeBlock();
    close();
}

void VellTextDialog::writeBlock() {
    const TextBlock& typed = *editor_->textBlock();
    // A text-only window has whitespace objects switched off whatever the checkbox says.
    const bool whitespace = isCreateWhitespaceChecked() && !state_.textOnly;
    editor_->textBlock()->setCreatesWhitespaceObjects(whitespace);
    block_->setCreatesWhitespaceObjects(whitespace);
    // The editor block, where there is one, gets the same raw text as the block, still with its
    // variable markup.
    if (TextBlock* editorBlock = block_->editorBlock()) replaceTextBlockText(*editorBlock, typed);
    replaceTextBlockText(*block_, typed);
    // Expansion must follow both replacements, since replaceTextBlockText deletes all characters
    // and would wipe out its result. The values keep the order in which the services list them.
    if (block_->editorBlock() && !services_.variables.empty()) {
        DynArray<AString> values;
        for (const std::string& value : services_.variables) values.append(AString::fromCString(value.c_str()));
        AString pending;
        block_->expandVariables(values, &pending);
    }
    block_->lines() = editor_->textBlock()->lines();
    rebuildTextBlockFonts(block_);
    // Compared before setCentred below; the other way round the two would be equal and the change
    // would go unreported.
    state_.centreChanged = block_->isCentred() != isCenterTextBlockChecked();
    block_->setCentred(isCenterTextBlockChecked());
}

// Favourites.

void VellTextDialog::addFavorite() {
    if (services_.favorites == nullptr) return;
    FontFavoriteStore& favorites = *services_.favorites;
    // Gives the index of the first favourite with exactly this name, case included, or -1.
    const auto favoriteNamed = [&](const char* name) {
        for (int i = 0; i < favorites.count(); ++i)
            if (std::strcmp(favorites.at(i)->displayName(), name) == 0) return i;
        return -1;
    };
    const auto taken = [&](const char* name) {
        return favoriteNamed(name) >= 0 || InstalledFontList::indexOfFullName(name) >= 0;
    };
    const auto propose = [&](char* proposal) {
        char size[32];
        std::snprintf(size, sizeof size, "-%g", current_.size);
        const std::string base = std::string(current_.fontName()) + size;
        std::string candidate = base;
        // The bare name is tried first, then numbers from 1. With font "Foo" at size 72 and
        // "Foo-72" and "Foo-72 1" both taken, the proposal is "Foo-72 2".
        for (int n = 1; taken(candidate.c_str()); ++n) candidate = base + " " + std::to_string(n);
        // One byte of the buffer is left for the closing zero, which the copy below includes.
        const std::string fitting = utf8Prefix(candidate, kPromptTextSize - 1);
        std::memcpy(proposal, fitting.c_str(), fitting.size() + 1);
    };
    char name[kPromptTextSize];
    propose(name);
    int index = -1;
    // Ends by return, with the favourites unchanged, or by break once index names the stored
    // favourite.
    for (;;) {
        if (!modalPrompt("Favorite Name", "Give this favorite a name:", name) || name[0] == '\0') return;
        // Shortened before the lookups, so that the name compared is the very one that would be
        // stored.
        const std::string typed = utf8Prefix(name, TextAttr::kMaxNameLength);
        if (const int existing = favoriteNamed(typed.c_str()); existing >= 0) {
            const int answer = modalAlert("\rThis favorite already exists. Would you like to replace it with this "
                                          "favorite or would you like to pick another name?",
                                          "Replace", "Pick Another", "Cancel");
            if (answer == 3) return;
            // The prompt opens again with the user's own name still in the buffer, ready to be
            // changed. The font name clash below puts a fresh proposal there instead.
            if (answer != kFirstButton) continue;
            TextAttr* kept = favorites.at(existing);
            // Copied out before assign, which takes over the current attributes and could replace
            // the name along with them.
            const std::string keptName = kept->displayName();
            kept->assign(current_);
            kept->setDisplayName(keptName.c_str());
            index = existing;
            break;
        }
        if (InstalledFontList::indexOfFullName(typed.c_str()) >= 0) {
            const int answer = modalAlert("\rThis name already exists as a font name. Please choose another name.",
                                          "OK", "Cancel", nullptr);
            if (answer == kSecondButton) return;
            propose(name);
            continue;
        }
        TextAttr favorite(current_);
        favorite.setDisplayName(typed.c_str());
        // The window's alignments run from 0 to 4, so -1 names none of them.
        favorite.alignment = -1;
        favorites.append(favorite);
        index = favorites.count() - 1;
        break;
    }
    // The menu and the pane's count are brought up to date first, so that the index sent by the
    // command already has its entry.
    refreshFontMenu();
    pane_->setFavoriteCount(favorites.count(), true);
    sendCommand(kFontPane, index, ovEvent::kCommand);
    followFontMenu();
    favorites.save();
    favoriteButton_->redraw();
    focusEditor();
}
