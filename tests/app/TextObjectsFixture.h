/*
 * Takes text blocks through fonts, line layout and object building, so that a test can compare the
 * character objects before and after a change. makeBlock types a block, build makes its objects
 * for the first time, and edit changes a built block and rebuilds it against a snapshot of its
 * earlier state. Alerts raised on the way land in one list that SetUp empties for each test.
 */
#pragma once

// A scene with 3D text set in DejaVu Sans, DejaVu Serif and a DejaVu subset that lacks most letters, typed and
// rebuilt as the text window would.

#include "app/VellObjectManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "foundation/UserAlert.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/TextBlockLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textobjects {

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
// Keeps only "AMT." and the blanks of DejaVu Sans.
constexpr const char* kSubset = "DejaVu Subset";

// A static inside an inline function is one object for the whole program, so all test files that
// include this see the same list.
inline std::vector<std::string>& alertTexts() {
    static std::vector<std::string> texts;
    return texts;
}

// A null text is recorded as an empty one, so the alert still counts.
inline void recordAlert(const char* text) {
    alertTexts().emplace_back(text ? text : "");
}

inline void installFonts() {
    std::vector<InstalledFace> faces;
    auto face = [&](const char* file, const char* family, const char* fullName) {
        InstalledFace each;
        each.file = file;
        each.family = family;
        each.fullName = fullName;
        each.style = "Book";
        faces.push_back(each);
    };
    face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", kSans, kSans);
    face("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", kSerif, kSerif);
    face(KINEMORA_TEST_DATA "/fonts/DejaVuSansSubset.ttf", kSubset, kSubset);
    InstalledFontList::buildFrom(faces);
}

class TextObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        installFonts();
        alertTexts().clear();
        installUserAlert(recordAlert);
    }
    void TearDown() override { installUserAlert(nullptr); }

    // A block of one run, typed character by character as the editor types (every character new).
    TextBlock* makeBlock(const char* official, const std::string& text, const char* font = kSans,
                         int alignment = TextAttr::kLeft) {
        std::string member = std::string(official) + " Block";
        auto* block = new TextBlock(&scene, member.c_str());
        block->setOfficialName(official);
        TextAttr* run = block->appendAttribute(nullptr);
        run->setFontName(font);
        run->alignment = alignment;
        for (unsigned char code : text) block->appendChar(new TextChar(code))->attrIndex = 0;
        return block;
    }

    // The order matters: the lines are laid out with the fonts just rebuilt, and the objects are
    // placed from that layout.
    int rebuild(TextBlock* block, TextBlock* previous, VellObjectManager::TextRebuildOptions options = {}) {
        rebuildTextBlockFonts(block);
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
        return manager.rebuildTextObjects(block, previous, options);
    }
    int build(TextBlock* block, VellObjectManager::TextRebuildOptions options = {}) {
        // A first build has no earlier state, so the block stands in as its own previous one.
        return rebuild(block, block, options);
    }

    // The editor's edit: the characters are numbered, a snapshot kept, the text changed, the objects rebuilt.
    template <typename Edit>
    int edit(TextBlock* block, Edit change, VellObjectManager::TextRebuildOptions options = {}) {
        // Numbering comes before the snapshot, so that the block and its copy agree on the numbers
        // when the change begins. The copy has to live until the rebuild returns.
        block->renumberChars();
        std::unique_ptr<TextBlock> before = manager.snapshotTextBlock(block);
        change(*block);
        return rebuild(block, before.get(), options);
    }

    // The vector is a copy of the list, but its pointers are the live objects; one that a later
    // rebuild deletes must not be used.
    std::vector<Object*> glyphs(TextBlock* block) {
        DynArray<Object*> found;
        block->collectGlyphObjects(found);
        return std::vector<Object*>(found.begin(), found.end());
    }
    std::vector<std::string> names(TextBlock* block) {
        std::vector<std::string> out;
        for (Object* object : glyphs(block)) out.emplace_back(object->name());
        return out;
    }
    static ProfileT* profileOf(Object* object) {
        // Neither cast is checked, so pass only objects that come from a text block.
        return static_cast<ProfileT*>(static_cast<ObjectX*>(object)->faceProfile());
    }

    // Declared before the manager and therefore destroyed after it.
    SceneX scene{"text"};
    VellObjectManager manager;
};

} // namespace textobjects
