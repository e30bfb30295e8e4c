// The question on closing after a save: a successful save clears the changed mark, a cancelled one keeps it, and
// the next edit sets it again.
#include "app/OrvalisApp.h"
#include "document/UndoSteps.h"
#include "scene/SceneX.h"
#include "tests/app/FileDialogScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct QuestionApp : OrvalisApp {
    using OrvalisApp::sceneHasUnsavedSteps;
};

} // namespace

TEST(SaveQuestion, ASuccessfulSaveClearsTheChangedMarkAndACancelledOneKeepsIt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kinemora-save-question-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        QuestionApp app;
        ASSERT_TRUE(app.initialize());
        ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
        SceneX* scene = app.sceneManager().currentScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(recordSelectionUndo(scene), 0);
        EXPECT_TRUE(app.sceneHasUnsavedSteps());

        FileDialogScript script;
        script.cancel();
        EXPECT_NE(app.saveSceneAs(), 0);
        EXPECT_TRUE(app.sceneHasUnsavedSteps()) << "a save that did not happen cleared the mark";

        script.choose((folder / "saved.ova").string());
        ASSERT_EQ(app.saveSceneAs(), 0);
        EXPECT_FALSE(app.sceneHasUnsavedSteps()) << "the save left the mark";
        EXPECT_TRUE(app.confirmCloseScene());
        EXPECT_TRUE(script.alerts().empty()) << "closing right after the save asked: " << script.alerts().front();

        ASSERT_EQ(recordSelectionUndo(scene), 0);
        EXPECT_TRUE(app.sceneHasUnsavedSteps()) << "an edit after the save set no mark";
        ASSERT_GE(undoSceneStep(scene), 0);
        EXPECT_TRUE(app.sceneHasUnsavedSteps()) << "an undo is a change the save did not see";
    }
    std::filesystem::remove_all(folder);
}

// A save that fails keeps the question, whether the folder cannot be written (/proc takes no files, whoever
// asks) or the written file cannot take the saved file's place (a folder of that name now stands there); the
// next save that succeeds clears it.
TEST(SaveQuestion, AFailedSaveKeepsTheChangedMarkUntilASaveSucceeds) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kinemora-failed-save-" + std::to_string(getpid()));
    const std::filesystem::path saved = folder / "saved.ova";
    std::filesystem::create_directories(folder);
    {
        QuestionApp app;
        ASSERT_TRUE(app.initialize());
        ASSERT_EQ(app.sceneManager().openScene(nullptr, {}), 0);
        SceneX* scene = app.sceneManager().currentScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(recordSelectionUndo(scene), 0);

        FileDialogScript script;
        script.choose("/proc/kinemora-lost.ova");
        EXPECT_NE(app.saveSceneAs(), 0);
        EXPECT_TRUE(app.sceneHasUnsavedSteps()) << "the save into a folder that takes no files cleared the mark";

        script.choose(saved.string());
        ASSERT_EQ(app.saveSceneAs(), 0);
        EXPECT_FALSE(app.sceneHasUnsavedSteps());

        ASSERT_EQ(recordSelectionUndo(scene), 0);
        std::filesystem::remove(saved);
        std::filesystem::create_directory(saved);
        EXPECT_NE(app.saveScene(), 0);
        EXPECT_TRUE(app.sceneHasUnsavedSteps()) << "the save that could not replace the file cleared the mark";
        EXPECT_TRUE(std::filesystem::is_directory(saved)) << "the failed save took the place of what stood there";

        std::filesystem::remove(saved);
        ASSERT_EQ(app.saveScene(), 0);
        EXPECT_FALSE(app.sceneHasUnsavedSteps()) << "the save after the failed one left the mark";
        EXPECT_EQ(script.fileDialogs(), 2);
    }
    std::filesystem::remove_all(folder);
}
