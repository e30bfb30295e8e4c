// The 3D Text window's run with the text block editor: keys queued before the modal loop starts are typed into
// the editor; the editor's apply (a line feed, as Ctrl+Return) puts the text into the block and its editor block,
// and Escape leaves the block as it was.
#include "DejaVuSansInstalled.h"
#include "panels/VellTextDialog.h"
#include "panels/VellTextWindow.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinUser.h"
#include "toolkit/ovMessageLoop.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/VellTextEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using textviews::kSans;

std::string textOf(const TextBlock& block) {
    std::string out;
    for (int k = 0; k < block.charCount(); ++k) out.push_back(char(block.charAt(k)->code));
    return out;
}

struct TextWindowRun : ::testing::Test {
    void SetUp() override {
        textviews::installDejaVuSans();
        block = new TextBlock(&scene, "Title Block");
        block->appendAttribute(nullptr)->setFontName(kSans);
        VellTextDialog::setRunHook([this](VellTextDialog& dialog) {
            VellTextWindow window(dialog);
            for (int code : keys) PostMessageA(window.editor()->nativeHandle(), WM_CHAR, WPARAM(code), 0);
            window.show();
            ovSetFocus(window.editor());
            ovRunModalLoop(&window);
        });
    }
    void TearDown() override { VellTextDialog::setRunHook(nullptr); }
    void run() {
        VellTextDialog dialog(ovRect(100, 100, 700, 400), "3D Text", block, 100, 100, nullptr, false, false, nullptr);
        dialog.runModal();
        applied = dialog.textApplied();
    }

    SceneX scene{"title"};
    TextBlock* block = nullptr;
    std::vector<int> keys;
    bool applied = false;
};

TEST_F(TextWindowRun, TheEditorsApplyPutsTheTypedTextIntoTheBlockAndItsEditorBlock) {
    // A line feed is the editor's apply, as Ctrl+Return is.
    keys = {'H', 'i', '!', 10};
    run();
    EXPECT_TRUE(applied);
    EXPECT_EQ(textOf(*block), "Hi!");
    ASSERT_NE(block->editorBlock(), nullptr);
    EXPECT_EQ(textOf(*block->editorBlock()), "Hi!");
    EXPECT_STREQ(block->attributeOf(0)->fontName(), kSans);
}

TEST_F(TextWindowRun, EscapeLeavesTheBlockAsItWas) {
    keys = {'N', 'o', 27};
    run();
    EXPECT_FALSE(applied);
    EXPECT_EQ(textOf(*block), "");
}

} // namespace
