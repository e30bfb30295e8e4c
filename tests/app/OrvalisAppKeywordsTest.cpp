// The application's keyword block: the scene manager's nested block, a block a subclass claims, and the errors.
#include "app/OrvalisApp.h"
#include "foundation/AFileIO.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// An application that claims blocks of the class "HostBlock" and reads them into a scene manager of its own.
class HostApp : public OrvalisApp {
public:
    using OrvalisApp::OrvalisApp;
    VellSceneManager hostBlock;
    bool beginBlockHook(const char* className, CommandIO* io) override {
        if (std::strcmp(className, "HostBlock") != 0) return false;
        io->pushObject(&hostBlock);
        return true;
    }
};

int readApplicationBlock(OrvalisApp& app, const std::string& text) {
    char path[] = "/tmp/kinemora-appblock-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -99;
    close(fd);
    std::ofstream(path) << text;
    AFileIO io(&app, false);
    int result = io.openInput(path);
    if (result == 0) result = io.readObject(&app);
    std::remove(path);
    return result;
}

} // namespace

TEST(OrvalisAppKeywords, BlocksTable) {
    struct Case {
        const char* text;
        int result;
        bool sceneSaveMode;
        bool hostSaveMode;
    };
    const Case cases[] = {
        {"begin VellSceneManager\nSaveMode 1\nend VellSceneManager\nend OrvalisApp\n", 0, true, false},
        {"begin HostBlock\nSaveMode 1\nend VellSceneManager\nend OrvalisApp\n", 0, false, true},
        {"begin SomethingElse\nend OrvalisApp\n", -1, false, false},
        {"end Wrong\n", -1, false, false},
        {"begin VellSceneManager\nSaveMode 1\n", -1, true, false},
    };
    for (const Case& c : cases) {
        HostApp app;
        EXPECT_EQ(readApplicationBlock(app, c.text), c.result) << c.text;
        EXPECT_EQ(app.sceneManager().preferences().saveMode, c.sceneSaveMode) << c.text;
        EXPECT_EQ(app.hostBlock.preferences().saveMode, c.hostSaveMode) << c.text;
    }
    OrvalisApp plain;
    EXPECT_STREQ(plain.className(), "OrvalisApp");
}
