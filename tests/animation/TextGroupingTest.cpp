/*
 * Builds a scene in which a text null, its glyph objects and a pose mirror a given string, then
 * checks how regrouping rewrites the pose's cache list, the parent links and the scene's group
 * nulls. The fixture's regroup() puts a mode on the text block and hands the track's segments to
 * the regrouping call, while cacheOrder() and childrenOf() turn the outcome into short strings to
 * compare. Other cases group a selection by hand on a bare pose, count the groups of a very long
 * text, and reach the same regrouping through the track manager.
 */
#include "animation/AnimElementCache.h"
#include "animation/AnimGroup.h"
#include "animation/AnimPose.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTransition.h"
#include "animation/VellTrackManager.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "scene/Group.h"
#include "scene/Root.h"
#include "tests/animation/AnimationFileSupport.h"
#include "text/TextBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Passed as plain ints to setAnimateByMode(). The first four put group nulls between the text null
// and the glyphs; kCharacter leaves the glyphs directly under the text null.
constexpr int kBlock = 1, kParagraph = 2, kLine = 3, kWord = 4, kCharacter = 5;

// A text null "Title" with one glyph object per visible character of the text ('\r' ends a paragraph and a
// line, '|' ends only a line), and a pose over the text null and its glyphs.
struct TitleScene {
    // Stays the first member: members are initialised in declaration order, and the block, the
    // null and the track below are built with its address.
    SceneX scene{"scene"};
    TextBlock* block = new TextBlock(&scene, "Title Block");
    ObjectP* textNull = ObjectP::createNullObject(&scene, "Title", 1);
    // Holds visible characters only, so an index here is not a text index: in "ab cd" the c is
    // glyphs[2] but character 3.
    std::vector<ObjectX*> glyphs;
    AnimTrack* track = new AnimTrack(&scene, "Track", AnimTrack::kObjectTrack);
    AnimPose* pose = nullptr;

    explicit TitleScene(const std::string& text) {
        block->setOfficialName("Title");
        // The first line starts at character 0 and each break adds the index after it, so
        // "ab|cd\ref" gets the starts 0, 3 and 6.
        block->appendLineStart(0);
        DynArray<SceneMember*> elements;
        // The text null goes in first, which makes it cache 0 of the pose; the tests count on that
        // when they look for the first group at index 1.
        elements.append(textNull);
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // A '|' is stored as a blank, so only the line start added below tells the block of
            // the break, and no paragraph ends there.
            block->appendChar(new TextChar(static_cast<uint16_t>(c == '|' ? ' ' : c)));
            if (c == '\r' || c == '|') block->appendLineStart(static_cast<int>(i) + 1);
            // Separators get no glyph but still use up an index, so the face index below stays
            // equal to the position in the block.
            if (c == '\r' || c == '|' || c == ' ') continue;
            // The index keeps equal letters apart, as in "Title w0" and "Title w5". The letter
            // must stay at position 6, where cacheOrder() and childrenOf() read it.
            const std::string name = std::string("Title ") + c + std::to_string(i);
            new ProfileT(&scene, (name + " face").c_str(), block, static_cast<int>(i));
            auto* glyph = new ObjectX(&scene, name.c_str());
            glyph->setFaceByName((name + " face").c_str());
            glyph->setParentByName("Title");
            glyphs.push_back(glyph);
            elements.append(glyph);
        }
        pose = addSegment<AnimPose>(0, 30, elements);
    }

    // Kind is any segment type built from a scene and a track. Caches are asked for in the order
    // of the elements, so the caller decides what leads the list.
    template <class Kind>
    Kind* addSegment(int start, int duration, const DynArray<SceneMember*>& elements) {
        auto* segment = new Kind(&scene, track);
        segment->setFrames(start, duration);
        segment->addObjectCaches(elements);
        track->appendSegment(segment);
        return segment;
    }

    void regroup(int mode) {
        // The mode has to be on the block before the call below, which is not given one.
        block->setAnimateByMode(mode);
        DynArray<AnimTrackSegment*> segments;
        for (int i = 0; i < track->segmentCount(); ++i) segments.append(track->segment(i));
        AnimTrackSegment::regroupTextNull(textNull, segments, true);
    }

    // The cache list as names: group nulls by their name, characters by their letter.
    static std::string cacheOrder(const AnimTrackSegment* segment) {
        std::string order;
        for (const AnimElementCache* cache : segment->elementCaches()) {
            SceneMember* object = cache->object();
            // A cache without an object shows up as "[?]" instead of stopping the test.
            const std::string name = object ? object->name() : "?";
            // The blank at the end of the prefix matters: "Title a0" becomes "a", while the null
            // itself, plain "Title", does not match and is written "[Title]".
            order += name.rfind("Title ", 0) == 0 ? name.substr(6, 1) : "[" + name + "]";
        }
        return order;
    }

    // For nodes whose children are glyphs, since position 6 of each child's name is taken as its
    // letter. An unknown name gives an empty string, the same as a node without children.
    std::string childrenOf(const char* name) {
        std::string letters;
        auto* node = static_cast<DAGNode*>(scene.findObject(name));
        for (int i = 0; node && i < node->childCount(false); ++i)
            letters += std::string(node->childAt(i)->name()).substr(6, 1);
        return letters;
    }
};

TEST(TextGrouping, WordsGetAGroupNullEachAndCharactersUndoThem) {
    TitleScene title("ab cd");
    title.regroup(kWord);
    EXPECT_EQ(TitleScene::cacheOrder(title.pose), "[Title][Word Group.1]ab[Word Group.2]cd");
    EXPECT_EQ(title.childrenOf("Word Group.1"), "ab");
    EXPECT_EQ(title.childrenOf("Word Group.2"), "cd");
    // Index 0 is the text null, 1 the first group and 2 the letter a. The cache's parent is
    // checked apart from the node's children, because regrouping has to change both.
    EXPECT_EQ(title.pose->elementCaches()[1]->parent(), title.textNull);
    EXPECT_EQ(title.pose->elementCaches()[2]->parent(), title.scene.findObject("Word Group.1"));
    EXPECT_TRUE(title.pose->isModified());
    // The group null stands in the scene's object list just before its first character.
    const int first = title.scene.objectIndex(title.glyphs[0]);
    EXPECT_EQ(title.scene.objectAt(first - 1), title.scene.findObject("Word Group.1"));
    const std::string text = sceneTextIn(&title.scene, StreamMode::Scene);
    EXPECT_TRUE(contains(text, "object \"Word Group.1\"")) << "the scene text shows the groups";

    // Going back to single characters has to hang the glyphs under the text null again before
    // their old parents disappear from the scene.
    title.regroup(kCharacter);
    EXPECT_EQ(TitleScene::cacheOrder(title.pose), "[Title]abcd");
    EXPECT_EQ(title.scene.findObject("Word Group.1"), nullptr) << "old group nodes go";
    EXPECT_EQ(title.scene.findObject("Word Group.2"), nullptr);
    EXPECT_EQ(title.childrenOf("Title"), "abcd");
    for (const AnimElementCache* cache : title.pose->elementCaches())
        if (cache->object() != title.textNull) {
            EXPECT_EQ(cache->parent(), title.textNull);
        }
}

TEST(TextGrouping, LinesParagraphsAndBlocksOfAThreeLineText) {
    struct Case {
        int mode;
        const char* order;
    } cases[] = {
        {kLine, "[Title][Line Group.1]ab[Line Group.2]cd[Line Group.3]ef"},
        {kParagraph, "[Title][Paragraph Group.1]abcd[Paragraph Group.2]ef"},
        {kBlock, "[Title][Block Group.1]abcdef"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case lets the group numbers start at 1; regrouping one scene
        // repeatedly would count on.
        TitleScene title("ab|cd\ref");
        title.regroup(c.mode);
        EXPECT_EQ(TitleScene::cacheOrder(title.pose), c.order) << c.mode;
    }
}

// Later segments take copies of the first segment's group caches on the same nulls; empty words make no group.
TEST(TextGrouping, EverySegmentGroupsOnTheSameNulls) {
    // Three blanks in a row and one at the end: splitting at each blank would give empty words,
    // which must not become groups.
    TitleScene title("ab   cd ");
    DynArray<SceneMember*> elements;
    // Taken from the pose's caches so that the transition begins with the same objects in the same
    // order.
    for (AnimElementCache* cache : title.pose->elementCaches()) elements.append(cache->object());
    auto* transition = title.addSegment<AnimTransition>(30, 30, elements);
    title.regroup(kWord);
    EXPECT_EQ(TitleScene::cacheOrder(title.pose), "[Title][Word Group.1]ab[Word Group.2]cd");
    EXPECT_EQ(TitleScene::cacheOrder(transition), "[Title][Word Group.1]ab[Word Group.2]cd");
    EXPECT_NE(transition->elementCaches()[1], title.pose->elementCaches()[1]) << "a cache of its own";
    EXPECT_EQ(title.scene.findObject("Word Group.3"), nullptr) << "no group for the run of blanks";
    // Even with the mode unchanged the groups are made again under new numbers, so a group null's
    // name or pointer must not be kept across a regroup.
    title.regroup(kWord);
    EXPECT_EQ(TitleScene::cacheOrder(transition), "[Title][Word Group.3]ab[Word Group.4]cd") << "regrouped anew";
    EXPECT_EQ(title.scene.findObject("Word Group.1"), nullptr);
}

TEST(TextGrouping, AGroupOfTheUsersSelection) {
    SceneX scene;
    auto* a = new ObjectP(&scene, "A");
    auto* b = new ObjectP(&scene, "B");
    auto* c = new ObjectP(&scene, "C");
    auto* loose = new ObjectP(&scene, "Loose");
    AnimPose pose(&scene, nullptr);
    DynArray<SceneMember*> all;
    for (SceneMember* each : {static_cast<SceneMember*>(a), static_cast<SceneMember*>(b), static_cast<SceneMember*>(c)})
        all.append(each);
    pose.addObjectCaches(all);
    DynArray<SceneMember*> selection;
    selection.append(b);
    selection.append(c);
    // The last argument chooses the type: true gives kHard, false kSoft. With caches A, B, C,
    // grouping B and C puts the group's cache at index 1.
    AnimGroup* group = pose.makeGroup(&scene, "Pair", selection, true);
    ASSERT_NE(group, nullptr);
    auto* node = scene.findGroup("Pair");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(pose.elementCaches()[1]->group(), node) << "the group's cache stands where its first member's stood";
    EXPECT_EQ(b->parent(), node);
    EXPECT_EQ(c->parent(), node);
    EXPECT_EQ(group->groupType(), AnimGroup::kHard);

    DynArray<SceneMember*> lone;
    lone.append(node);
    // Handing in just the group's own node makes no second group: the same AnimGroup comes back
    // with its type changed.
    EXPECT_EQ(pose.makeGroup(&scene, "Pair", lone, false), group) << "a lone group node sets the group type";
    EXPECT_EQ(group->groupType(), AnimGroup::kSoft);

    DynArray<SceneMember*> uncached;
    uncached.append(loose);
    pose.makeGroup(&scene, "Other", uncached, false);
    EXPECT_EQ(pose.elementCaches()[pose.elementCaches().count() - 1]->group(), scene.findGroup("Other"))
        << "members without caches put the group's cache at the end";
    DynArray<SceneMember*> none;
    EXPECT_EQ(pose.makeGroup(&scene, "Empty", none, false), nullptr);
    EXPECT_EQ(scene.findGroup("Empty"), nullptr) << "an empty new group is undone";

    AnimPose copy(&scene, nullptr);
    copy.addElementCache(); // dropped and deleted
    copy.copyStructureFrom(pose);
    // A cache left over from the call before the copy would make this count one too high.
    EXPECT_EQ(copy.elementCaches().count(), pose.elementCaches().count());
    EXPECT_EQ(copy.groups().count(), 2);
    std::vector<std::string> names;
    copy.groupNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Pair", "Other"}));
    copy.removeGroup(copy.groups()[1]);
    EXPECT_EQ(copy.groups().count(), 1);
    // Removing a group from the copy has to take its cache out of the list too, not just the entry
    // in groups().
    EXPECT_EQ(AnimTrackSegment::findCacheByGroup(copy.elementCaches(), scene.findGroup("Other"), nullptr), nullptr);
}

// The group nulls a segment's cache list holds, by the start of their name.
int groupCaches(const AnimTrackSegment* segment, const std::string& prefix) {
    int count = 0;
    for (const AnimElementCache* cache : segment->elementCaches()) {
        SceneMember* object = cache->object();
        if (object && std::string(object->name()).rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// A 50,000-character block (1,000 lines of ten four-letter words, every line ended by a line break, so the
// last line is empty) gets one group per word and per line and none for the empty line. Twice the size took
// about 95 s under AddressSanitizer on a busy machine, this size about 40 s.
TEST(TextGrouping, AFiftyThousandCharacterBlockGroupsByWordAndLine) {
    constexpr int kLines = 1000, kWordsPerLine = 10;
    std::string text;
    for (int line = 0; line < kLines; ++line)
        for (int word = 0; word < kWordsPerLine; ++word) text += word + 1 < kWordsPerLine ? "wxyz " : "wxyz|";
    // Each line is ten words of four letters plus a separator, 50 characters, and there are 1,000
    // lines.
    ASSERT_EQ(text.size(), 50000u);
    TitleScene title(text);
    title.regroup(kWord);
    EXPECT_EQ(groupCaches(title.pose, "Word Group"), kLines * kWordsPerLine);
    EXPECT_EQ(title.childrenOf("Word Group.1"), "wxyz");
    title.regroup(kLine);
    EXPECT_EQ(groupCaches(title.pose, "Word Group"), 0);
    EXPECT_EQ(groupCaches(title.pose, "Line Group"), kLines);
    // One text null, 1,000 line groups and 40,000 glyphs make 41,001; word groups left behind
    // would raise the count.
    EXPECT_EQ(title.pose->elementCaches().count(), 1 + kLines + 4 * kLines * kWordsPerLine);
}

// After a rebuild the track manager regroups the elements of the track that animates the text's null, and
// leaves a text alone that no track animates.
TEST(TextGrouping, TheTrackManagerRegroupsTheTrackOfTheTextNullOnly) {
    TitleScene title("ab cd");
    // This link is how the manager gets from the text's null to its track; the fixture does not
    // set it.
    title.track->setTrackNode(title.textNull);
    VellTrackManager manager;
    manager.attachScene(&title.scene);
    title.block->setAnimateByMode(kWord);
    manager.updateTextBlockElements(title.block);
    EXPECT_EQ(TitleScene::cacheOrder(title.pose), "[Title][Word Group.1]ab[Word Group.2]cd");

    TitleScene loose("ab cd");
    VellTrackManager other;
    other.attachScene(&loose.scene);
    loose.block->setAnimateByMode(kWord);
    // After this the fixture's track and pose pointers must not be used, so the check below asks
    // only the scene.
    loose.scene.destroyMember(loose.track);
    other.updateTextBlockElements(loose.block);
    EXPECT_EQ(loose.scene.findObject("Word Group.1"), nullptr) << "no track animates this null";
}

} // namespace
