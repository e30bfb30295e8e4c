// Text variables, character object names and the glyph groups of a text.
#include "scene/ObjectP.h"
#include "tests/text/TextModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expands markup such as <<1:name>> from the editor block's text into the object block, and checks
// the names given to character objects and the grouping of glyph objects. In the first fixture
// expand() refills the editor block and has the object block rebuild its text from it. The second
// fixture types straight into the object block and adds one glyph object for each character but
// the spaces. Its walks pass the same group array to every call: an empty one starts the walk, and
// a filled one is replaced by the group that follows it.
DynArray<AString> variableList(std::vector<const char*> texts) {
    DynArray<AString> list;
    for (const char* text : texts) list.append(AString::fromCString(text));
    return list;
}

class TextVariables : public ::testing::Test {
protected:
    TextVariables() : object(new TextBlock(&scene, "Title Block")) { object->setOfficialName("Title"); }

    // Types the editor text and expands it into the object block.
    bool expand(const char* editorText, std::vector<const char*> variables, std::string* pending = nullptr) {
        TextBlock* editor = object->editorBlock();
        // The editor block is emptied first, so a test can call this repeatedly and each call sees
        // only its own text.
        editor->deleteRange(0, editor->charCount());
        typeText(*editor, editorText, plain);
        AString text;
        bool complete = object->expandVariables(variableList(variables), &text);
        if (pending) *pending = text.cString();
        return complete;
    }

    SceneX scene{"S"};
    TextBlock* object;
    TextAttr plain;
};

TEST_F(TextVariables, MarkupIsReplacedFromTheVariableList) {
    // Variables count from 1. A number past the list is replaced by nothing, while markup without
    // a number stays as text. Spaces around the number are allowed, and what follows the first
    // colon is a description that is dropped. In "<<1<<2>>" the second opening counts, so "<<1"
    // stays. With an empty list the markup is left alone and hasVariables() is false, but
    // "a<<x>>b" with a list gives true.
    struct Case {
        const char* editorText;
        std::vector<const char*> variables;
        const char* objectText;
        bool hasVariables;
    } cases[] = {
        {"Hi <<1:name>> from <<2>>", {"Anna", "Berlin"}, "Hi Anna from Berlin", true},
        {"a<<3>>b", {"Anna", "Berlin"}, "ab", true},
        {"a<<x>>b", {"Anna", "Berlin"}, "a<<x>>b", true},
        {"<< 2 >>", {"Anna", "Berlin"}, "Berlin", true},
        {"<<1<<2>>", {"Anna", "Berlin"}, "<<1Berlin", true},
        {"<<2:a:b>>!", {"Anna", "Berlin"}, "Berlin!", true},
        {"Hi <<1>>", {}, "Hi <<1>>", false},
        {"plain", {"Anna"}, "plain", false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(expand(c.editorText, c.variables)) << c.editorText;
        EXPECT_EQ(textOf(*object), c.objectText) << c.editorText;
        EXPECT_EQ(object->hasVariables(), c.hasVariables) << c.editorText;
        EXPECT_FALSE(object->isEmptyPlaceholder()) << c.editorText;
    }
}

TEST_F(TextVariables, EmptyVariableLeavesAPlaceholderSpace) {
    EXPECT_TRUE(expand("<<1>>", {""}));
    // An expansion to nothing leaves one space, so the object block still has a character.
    EXPECT_EQ(textOf(*object), " ");
    EXPECT_TRUE(object->isEmptyPlaceholder());
    char name[256] = "";
    // In this state a space is named as the placeholder; in other texts it is called "Title
    // space".
    EXPECT_TRUE(object->charObjectName(' ', name));
    EXPECT_STREQ(name, "Title Empty Placeholder");
}

TEST_F(TextVariables, OpenMarkupIsHandedBackAsPending) {
    std::string pending;
    // The markup never closes, so the result is false and "<<2" goes to the pending text. The
    // object block gets only what stands before it.
    EXPECT_FALSE(expand("Hi <<2", {"Anna", "Berlin"}, &pending));
    EXPECT_EQ(pending, "<<2");
    EXPECT_EQ(textOf(*object), "Hi ");
}

TEST_F(TextVariables, EditorCharactersLinkToTheirObjectCharacters) {
    // "zz" fills object positions 1 and 2, so 'B', at 8 in the editor text, links to 3. The
    // characters put in for the variable have no editor character that links to them.
    ASSERT_TRUE(expand("A<<1:x>>B", {"zz"}));
    EXPECT_EQ(textOf(*object), "AzzB");
    TextBlock* editor = object->editorBlock();
    std::vector<int> links;
    for (int i = 0; i < editor->charCount(); ++i) links.push_back(editor->charAt(i)->origIndex);
    // A, the markup's "<<", number and ":", the description keeps its link, ">>", B.
    EXPECT_EQ(links, (std::vector<int>{0, -100000, -100000, -100000, -100000, -1, -100000, -100000, 3}));
    EXPECT_STREQ(object->storedOfficialName(), "Title");
    EXPECT_STREQ(editor->storedOfficialName(), "Title");
}

TEST_F(TextVariables, WithoutAnEditorBlockNothingHappens) {
    // A copy made this way has no editor block, so there is no text to expand and the call returns
    // false.
    TextBlock lone(object);
    AString pending;
    EXPECT_FALSE(lone.expandVariables(variableList({"x"}), &pending));
}

TEST_F(TextVariables, MarkersCoverEveryMarkupCharacter) {
    typeText(*object, "a<<1>>b<<2", plain);
    EXPECT_TRUE(object->markVariables());
    std::string marks;
    for (int i = 0; i < object->charCount(); ++i) marks += object->charAt(i)->inVariable ? 'x' : '.';
    // All five characters of "<<1>>" are marked, and so are the three of "<<2", although it is
    // never closed. Single angle brackets, as in "a<b>", are not markup.
    EXPECT_EQ(marks, ".xxxxx.xxx");
    object->deleteRange(0, 100);
    typeText(*object, "a<b>", plain);
    EXPECT_FALSE(object->markVariables());
}

TEST_F(TextVariables, CharacterObjectNames) {
    char name[256] = "";
    EXPECT_TRUE(object->charObjectName('A', name));
    EXPECT_STREQ(name, "Title A");
    // An object with the name now exists in the scene, so the next request for 'A' must come back
    // with a suffix.
    new ObjectP(&scene, name);
    char second[256] = "";
    EXPECT_TRUE(object->charObjectName('A', second));
    EXPECT_EQ(std::string(second).rfind("Title A.", 0), 0u) << second;
    // The buffer is read as well as written. A name that already fits the character, suffix
    // included, is kept, and the result is false.
    char kept[256] = "Title A.3";
    EXPECT_FALSE(object->charObjectName('A', kept));
    EXPECT_STREQ(kept, "Title A.3");
    // A double quote becomes two single ones, and codes without a name of their own, here 200 and
    // 10, share "Char".
    struct Case {
        uint16_t code;
        const char* name;
    } cases[] = {
        {' ', "Title space"}, {13, "Title Return"}, {'"', "Title ''"}, {200, "Title Char"}, {10, "Title Char"}};
    for (const Case& c : cases) {
        char buffer[256] = "";
        EXPECT_TRUE(object->charObjectName(c.code, buffer));
        EXPECT_STREQ(buffer, c.name);
    }
    // A backslash in the block's name is turned into a slash in the object name.
    object->setOfficialName("A\\B");
    char slash[256] = "";
    object->charObjectName('x', slash);
    EXPECT_STREQ(slash, "A/B x");
}

TEST_F(TextVariables, CharacterObjectNamesOfALongBlockNameKeepItsFirst240Characters) {
    const std::string longName = std::string(100, 'n') + "\\" + std::string(200, 'm');
    object->setOfficialName(longName.c_str());
    // Starts from the name the block has stored, so the test holds even if the setter shortens the
    // 301 characters.
    std::string kept(object->storedOfficialName());
    for (char& c : kept)
        if (c == '\\') c = '/';
    char name[256] = "";
    EXPECT_TRUE(object->charObjectName('q', name));
    // 240 characters plus " q" or " space" and the closing zero stay within the 256 bytes of the
    // buffer.
    EXPECT_EQ(std::string(name), kept.substr(0, 240) + " q");
    char space[256] = "";
    EXPECT_TRUE(object->charObjectName(' ', space));
    EXPECT_EQ(std::string(space), kept.substr(0, 240) + " space");
}

// The glyph of one character, as an extruded character object answers for itself.
class GlyphObject : public ObjectP {
public:
    GlyphObject(SceneX* scene, const char* name, TextBlock* block, int index)
        : ObjectP(scene, name), block_(block), index_(index) {}
    // How often any glyph object was asked for its block: the cost of walking the groups.
    static inline long asked = 0;
    bool getGlyphTextBlock(SceneTextBlock** block) override {
        // The counter is shared by all glyph objects, so a test sets it to 0 before each walk it
        // measures.
        ++asked;
        *block = block_;
        return true;
    }
    int glyphCharIndex() override { return index_; }

private:
    TextBlock* block_;
    // Fixed when the object is made; inserting or deleting text afterwards would leave it pointing
    // at another character.
    int index_;
};

class GlyphGroups : public TextVariables {
protected:
    // Glyph objects for every character but spaces, named by their characters.
    void buildGlyphs(const char* text) {
        typeText(*object, text, plain);
        for (int i = 0; i < object->charCount(); ++i) {
            // Only spaces are skipped. A return gets a glyph object too and therefore turns up in
            // the groups.
            if (object->charAt(i)->code == ' ') continue;
            char name[256] = "";
            // Each object is created before the next name is asked for, so repeated letters
            // receive different names.
            object->charObjectName(object->charAt(i)->code, name);
            new GlyphObject(&scene, name, object, i);
        }
    }

    // Every group of one kind, as the characters of its objects, separated by '|'.
    std::string groups(bool (TextBlock::*next)(DynArray<Object*>&) const) {
        std::string text;
        DynArray<Object*> group;
        // The group from one call tells the next where to go on, so it must not be changed inside
        // the loop.
        while ((object->*next)(group)) {
            for (Object* glyph : group) text += char(object->charAt(glyph->glyphCharIndex())->code);
            text += '|';
        }
        return text;
    }
};

TEST_F(GlyphGroups, ParagraphsLinesAndWords) {
    buildGlyphs("ab cd\ref gh");
    object->appendLineStart(0);
    object->appendLineStart(3);
    object->appendLineStart(6);
    // A return belongs to the word, line and paragraph that it ends. The line starts at 0, 3 and 6
    // split "ab" from "cd" but keep "ef" and "gh" together.
    EXPECT_EQ(groups(&TextBlock::nextWordGroup), "ab|cd\r|ef|gh|");
    EXPECT_EQ(groups(&TextBlock::nextLineGroup), "ab|cd\r|efgh|");
    EXPECT_EQ(groups(&TextBlock::nextParagraphGroup), "abcd\r|efgh|");
    DynArray<Object*> all;
    EXPECT_TRUE(object->appendGlyphObjects(all));
    // Eleven characters less the two spaces.
    EXPECT_EQ(all.count(), 9);
    TextBlock* found = nullptr;
    EXPECT_TRUE(TextBlock::getGlyphTextBlock(all[0], &found));
    EXPECT_EQ(found, object);
    EXPECT_EQ(TextBlock::textBlockOfObject(all[0]), object);
}

TEST_F(GlyphGroups, WalkingAllGroupsLooksAtTheSceneOnce) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += i % 20 == 19 ? "xy\r" : "xy ";
    buildGlyphs(text.c_str());
    // Twenty words of three characters make 60, so each line starts just after a return and lines
    // match paragraphs.
    for (int i = 0; i < object->charCount(); i += 60) object->appendLineStart(i);
    const long objects = scene.objectCount();
    for (auto next : {&TextBlock::nextWordGroup, &TextBlock::nextLineGroup, &TextBlock::nextParagraphGroup}) {
        GlyphObject::asked = 0;
        DynArray<Object*> group;
        int groups = 0, glyphs = 0;
        while ((object->*next)(group)) {
            ++groups;
            glyphs += group.count();
        }
        // 200 words give 400 letters, and every twentieth ends in a return, which adds 10.
        EXPECT_EQ(glyphs, 410); // every character but the spaces
        EXPECT_GE(groups, 10);
        // The limit covers the whole walk, however many groups it has. Asking every object again
        // for each group would go far beyond it for the 200 words.
        EXPECT_LE(GlyphObject::asked, 2 * objects) << groups << " groups";
    }
}

TEST_F(GlyphGroups, TextNullFindsItsBlockByOfficialName) {
    ObjectP* null = ObjectP::createNullObject(&scene, "Title", 1);
    ASSERT_NE(null, nullptr);
    // The null object has the block's official name, "Title", and not its member name, "Title
    // Block".
    EXPECT_EQ(TextBlock::textBlockOfObject(null), object);
    auto* plainObject = new ObjectP(&scene, "Other");
    EXPECT_EQ(TextBlock::textBlockOfObject(plainObject), nullptr);
    // Starts with a valid block, so the check below proves that a failed lookup sets the pointer
    // to null.
    TextBlock* found = object;
    EXPECT_FALSE(TextBlock::getGlyphTextBlock(plainObject, &found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(GlyphGroups, AGroupThatIsNoLongerInTheTextEndsTheWalk) {
    buildGlyphs("ab");
    auto* stranger = new ObjectP(&scene, "Stranger");
    DynArray<Object*> group;
    group.append(stranger);
    // The walk cannot find its place from an object outside the text. It ends with false and an
    // empty group instead of starting again, which could loop forever.
    EXPECT_FALSE(object->nextWordGroup(group));
    EXPECT_TRUE(group.isEmpty());
}

} // namespace
