// View sets written and read through the keyword text format, by reference and by plain name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "KeywordBlockText.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "views/VellViewSet.h"

namespace {

// The record's lines without their indentation, blank lines and the stream's end mark.
std::string bodyLines(CommandEnabler& record) {
    std::istringstream in(recordBodyText(record));
    std::string line, text;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty() && line != "**EndOfStream**") text += line + "\n";
    }
    return text;
}

class ViewSetTest : public ::testing::Test {
protected:
    ViewSetTest() : scene("S") {
        ObjectP::createCubeObject(&scene, "Box", 10, 10, 10);
        ObjectP::createCubeObject(&scene, "Ball", 10, 10, 10);
    }
    VellViewSet read(const std::string& text) {
        VellViewSet set(&scene.nameTable());
        readKeywordRecord(set, text.data(), text.size());
        return set;
    }
    SceneX scene;
};

} // namespace

TEST_F(ViewSetTest, SwitchWordsAndNumbersAreTheValues) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"on", 1}, {"off", 0}, {"4096", 4096}, {"-3", -3}};
    for (const Case& c : cases) {
        VellViewSet set = read(std::string("Name \"V\"\nSetItem \"Box\" ") + c.value + "\nend VellViewSet\n");
        ASSERT_EQ(set.itemCount(), 1) << c.value;
        EXPECT_EQ(set.valueAt(0), c.expected) << c.value;
        EXPECT_STREQ(set.itemAt(0)->name(), "Box");
    }
}

TEST_F(ViewSetTest, ARenamedMemberIsWrittenByItsNewName) {
    VellViewSet set(&scene.nameTable());
    set.setName("Front");
    set.addItem(scene.findObject("Box")->nameRef(), 144);
    set.addItem(scene.findObject("Ball")->nameRef(), 16);
    scene.findObject("Box")->rename("Crate");
    EXPECT_EQ(bodyLines(set), "Name \"Front\"\nSetItem \"Crate\" 144\nSetItem \"Ball\" 16\nend VellViewSet\n");
}

TEST_F(ViewSetTest, AnEmptySetWritesOnlyItsName) {
    VellViewSet set(&scene.nameTable());
    set.setName("Empty");
    EXPECT_EQ(bodyLines(set), "Name \"Empty\"\nend VellViewSet\n");
    VellViewSetFlat flat;
    EXPECT_EQ(bodyLines(flat), "Name \"\"\nend VellViewSetFlat\n");
}

TEST_F(ViewSetTest, OutOfRangeItemsAreNullAndZero) {
    VellViewSet set(&scene.nameTable());
    set.addItem(scene.findObject("Box")->nameRef(), 7);
    EXPECT_EQ(set.itemAt(1), nullptr);
    EXPECT_EQ(set.itemAt(-1), nullptr);
    EXPECT_EQ(set.valueAt(1), 0);
    VellViewSetFlat flat;
    EXPECT_EQ(flat.itemAt(0), nullptr);
    EXPECT_EQ(flat.valueAt(0), 0);
}

// Names with quotes, backslashes and blanks, and names longer than the usual 255 characters, come back whole;
// a set goes to its flat form and back to the same text.
TEST_F(ViewSetTest, NamesSurviveTheRoundTripsThroughTheFlatForm) {
    const std::string longName(255, 'g');
    const char* names[] = {"Say \"Hi\"", "back\\slash", "two words", longName.c_str(), ""};
    VellViewSet set(&scene.nameTable());
    set.setName("The \"best\" view");
    for (int i = 0; i < 5; ++i) set.addItem(NameRef(&scene.nameTable(), names[i]), i * 16);
    const std::string text = recordBodyText(set);

    VellViewSet again = read(text);
    ASSERT_EQ(again.itemCount(), 5);
    EXPECT_STREQ(again.name(), "The \"best\" view");
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(again.itemAt(i)->name(), names[i]) << i;
    EXPECT_EQ(recordBodyText(again), text);

    VellViewSetFlat flat;
    flat.assignFromSet(again);
    EXPECT_EQ(recordBodyText(flat), std::string(text).replace(text.find("end VellViewSet"), 15, "end VellViewSetFlat"));
    VellViewSetFlat flatAgain;
    readKeywordRecord(flatAgain, recordBodyText(flat).data(), recordBodyText(flat).size());
    EXPECT_EQ(recordBodyText(flatAgain), recordBodyText(flat));
    VellViewSet back;
    back.assignFromFlat(flatAgain, &scene.nameTable());
    EXPECT_EQ(recordBodyText(back), text);
}

// Plain names are read whole, however long: the set's name and its members' names are single tokens of the line.
TEST_F(ViewSetTest, LongNamesAreReadWhole) {
    const std::string longName(3000, 'n');
    VellViewSetFlat flat;
    flat.setName(longName.c_str());
    flat.addItem((longName + "\"x\"").c_str(), 1);
    const std::string text = recordBodyText(flat);
    VellViewSetFlat again;
    readKeywordRecord(again, text.data(), text.size());
    EXPECT_EQ(std::string(again.name()), longName);
    ASSERT_EQ(again.itemCount(), 1);
    EXPECT_EQ(std::string(again.itemAt(0)), longName + "\"x\"");
}

// Files of earlier releases: plain names, an unquoted one, and an end line of another class fails the read.
TEST_F(ViewSetTest, OlderTextsReadAsBefore) {
    VellViewSet set = read("Name \"Old\"\nSetItem Box 16\nSetItem \"Ball\" off\nend VellViewSet\n");
    ASSERT_EQ(set.itemCount(), 2);
    EXPECT_STREQ(set.name(), "Old");
    EXPECT_EQ(set.itemAt(0)->target() != nullptr, true) << "the reference names the scene's member";
    EXPECT_EQ(set.valueAt(1), 0);

    VellViewSetFlat flat;
    HGLOBAL input = memoryBlockOf("SetItem \"A\" 1\nend VellViewSet\n", 31);
    int result = 0;
    {
        MemCmdIO io(nullptr);
        io.setInput(input, 0);
        result = io.readObject(&flat);
    }
    GlobalFree(input);
    EXPECT_EQ(result, -1) << "an end of another class";
    EXPECT_EQ(flat.itemCount(), 1);
}

// A line whose member name or value cannot be read adds no item and no name, in both forms.
TEST_F(ViewSetTest, AnUnreadableItemAddsNothing) {
    const char* lines[] = {"SetItem \"A\"\n", "SetItem\n", "SetItem \"A\" \"B\"\n", "SetItem \"A\" many\n"};
    auto readInto = [](CommandEnabler& target, const std::string& text) {
        HGLOBAL input = memoryBlockOf(text.data(), text.size());
        int result = 0;
        {
            MemCmdIO io(nullptr);
            io.setInput(input, 0);
            result = io.readObject(&target);
        }
        GlobalFree(input);
        return result;
    };
    for (const char* line : lines) {
        VellViewSet set(&scene.nameTable());
        readInto(set, std::string(line) + "end VellViewSet\n");
        EXPECT_EQ(set.itemCount(), 0) << line;
        EXPECT_STREQ(set.name(), "") << line;
        VellViewSetFlat flat;
        readInto(flat, std::string(line) + "end VellViewSetFlat\n");
        EXPECT_EQ(flat.itemCount(), 0) << line;
        EXPECT_STREQ(flat.name(), "") << line;
    }
}
