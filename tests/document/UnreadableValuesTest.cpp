// Scene files with values that cannot be read: they keep their defaults, the read goes on, the damage is reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "foundation/NameTable.h"
#include "scene/Object.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "tests/scene/SceneTestSupport.h"
#include "shading/LightX.h"
#include "shading/MaterialX.h"

namespace {

// Scene text goes into a temporary file, through SceneTextReader, and is judged by the scene that
// comes back, the reader's message and the text that scene saves to. readScene is the shared way
// in, and a null scene in its result means the read failed. One test mixes bad numbers with good
// ones, one breaks the block structure, and the last puts nan behind the keywords of seven kinds
// of block in turn.
struct ReadResult {
    std::unique_ptr<SceneX> scene;
    std::string message;
};

ReadResult readScene(const std::string& text) {
    TempFile file;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(file.path(), std::ios::binary) << text;
    // The buffer has no initial value, so the copy into a string below needs readFile to leave
    // terminated text on success as well as on failure.
    char message[300];
    ReadResult result;
    result.scene.reset(SceneTextReader::readFile(file.path(), message, sizeof message));
    result.message = message;
    return result;
}

// The keyword test finds the members by these names and cuts the blocks out by their begin and end
// lines, so both must keep this spelling.
const char* const kMembers = "begin CameraX\n name \"Cam\"\nend CameraX\n"
                             "begin LightX\n name \"Key\"\nend LightX\n"
                             "begin MaterialX\n name \"Mtl\"\nend MaterialX\n"
                             "begin ObjectP\n name \"Box\"\nend ObjectP\n"
                             "begin ObjectX\n name \"Logo\"\nend ObjectX\n"
                             "begin ObjectXStyle\n name \"Style\"\nend ObjectXStyle\n";

TEST(UnreadableValues, OneBadNumberKeepsItsDefaultAndTheRestOfTheProjectReads) {
    // Two values are bad, "lots" and the nan in translate. Fresh and Fill are undamaged.
    const ReadResult read = readScene("begin MaterialX\n name \"Glass\"\n transparency lots\n reflectivity 0.25\n"
                                      "end MaterialX\n"
                                      "begin MaterialX\n name \"Fresh\"\nend MaterialX\n"
                                      "begin LightX\n name \"Key\"\n translate nan 2 3\nend LightX\n"
                                      "begin LightX\n name \"Fill\"\nend LightX\n");
    ASSERT_NE(read.scene, nullptr) << read.message;
    auto* glass = static_cast<MaterialX*>(read.scene->findMaterial("Glass"));
    ASSERT_NE(glass, nullptr);
    // The expected default comes from an untouched material of the same file, so no constant here
    // has to follow a changed default.
    EXPECT_DOUBLE_EQ(glass->transparency(), static_cast<MaterialX*>(read.scene->findMaterial("Fresh"))->transparency());
    EXPECT_DOUBLE_EQ(glass->reflectivity(), 0.25);
    EXPECT_NE(read.scene->findLight("Fill"), nullptr);
    // A position of 0 means the message begins with this text. The count covers both damaged
    // commands, but only the first is located: transparency stands on the third line of the text.
    EXPECT_EQ(read.message.find("Warning: 2 unreadable values kept their defaults; the first for command "
                                "<<transparency>> for class <<MaterialX>> at line 3."),
              0u)
        << read.message;
    EXPECT_EQ(sceneText(read.scene.get()).find("nan"), std::string::npos);
}

TEST(UnreadableValues, StructuralDamageStillFailsTheRead) {
    // In turn: a class that does not exist, a text that stops before a value, and a block closed
    // under another class's name.
    for (const char* text : {"begin NoSuchClass\nend NoSuchClass\n", "begin MaterialX\n name \"Cut\"\n reflectivity",
                             "begin MaterialX\n name \"M\"\nend LightX\n"}) {
        const ReadResult read = readScene(text);
        EXPECT_EQ(read.scene, nullptr) << text;
        EXPECT_FALSE(read.message.empty()) << text;
    }
}

// Every keyword of the members a project holds and of the scene itself, given values that are no finite
// numbers: the project still opens, and nothing that is not a number reaches what it saves.
TEST(UnreadableValues, NoKeywordOfAMemberOrTheSceneTakesANonFiniteNumber) {
    const ReadResult base = readScene(kMembers);
    ASSERT_NE(base.scene, nullptr) << base.message;
    struct Block {
        const char* className;
        CommandEnabler* object;
    };
    SceneX& scene = *base.scene;
    const Block blocks[] = {{"CameraX", scene.findCamera("Cam")},
                            {"LightX", scene.findLight("Key")},
                            {"MaterialX", scene.findMaterial("Mtl")},
                            {"ObjectP", scene.findObject("Box")},
                            {"ObjectX", scene.findObject("Logo")},
                            {"ObjectXStyle", scene.findObjectStyle("Style")},
                            {"SceneX", &scene}};
    int damaged = 0;
    for (const Block& block : blocks) {
        ASSERT_NE(block.object, nullptr) << block.className;
        NameTable* table = block.object->keywordTable();
        // The position of the walk is not held here, since next takes no argument, so nothing in
        // the body may start another walk of this table.
        for (NameEntry* entry = table->first(); entry != nullptr; entry = table->next()) {
            const std::string keyword = entry->key;
            if (keyword == "begin" || keyword == "end" || keyword == "name" || keyword == "delete") continue;
            std::string line = " " + keyword;
            // Sixteen values let a keyword that reads several numbers meet nan in each of those
            // places.
            for (int i = 0; i < 16; ++i) line += " nan";
            line += "\n";
            // The member's own block alone (the scene's keywords in an empty scene), with the line before its end.
            std::string text;
            if (block.object == &scene) {
                text = line;
            } else {
                const std::string opening = std::string("begin ") + block.className + "\n";
                const std::string closing = std::string("end ") + block.className + "\n";
                // The newline is part of the search, so "begin ObjectX" cannot match the start of
                // "begin ObjectXStyle".
                const size_t from = std::string(kMembers).find(opening);
                const size_t to = std::string(kMembers).find(closing, from);
                // For CameraX this gives its begin line, its name line, the damaged line and its
                // end line.
                text = std::string(kMembers).substr(from, to - from) + line + closing;
            }
            const ReadResult read = readScene(text);
            // Only a scene that opened can save a bad number; a keyword whose line fails the read
            // is passed over and not counted.
            if (read.scene == nullptr) continue;
            damaged += read.message.find("unreadable value") != std::string::npos;
            const std::string saved = sceneText(read.scene.get());
            // The search covers the whole saved text, names included, so no member name may
            // contain "nan" or "inf".
            EXPECT_EQ(saved.find("nan"), std::string::npos) << block.className << " " << keyword;
            EXPECT_EQ(saved.find("inf"), std::string::npos) << block.className << " " << keyword;
        }
    }
    // Without this floor the test would also pass if hardly any keyword had met a bad value.
    EXPECT_GT(damaged, 40);
}

} // namespace
