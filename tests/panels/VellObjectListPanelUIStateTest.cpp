// The Object List's saved look: written, read and written again the same, View Sets nested; an index beyond the
// eight buttons and a block closed under another class name fail the read.
#include "../document/ThumbnailTestSupport.h"

#include "panels/objectlist/VellObjectListPanelUIState.h"
#include "views/ToolShelfIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using State = VellObjectListPanelUIState;

// Adds the end line that closes the record. A test passes another name to close the block under
// the wrong class.
int readBody(State& state, const std::string& body, const char* endName = "VellObjectListPanelUIState") {
    return readRecord(state, body + "end " + endName + "\n", "object-list-state.txt");
}

// Only sets 1 and 7 are filled, so the index in front of each nested set has to be right for them
// to land in their places again; 7 is the highest of the eight. The last comparison of the two
// texts also covers what is not checked one by one, such as set 7 and the view quality.
TEST(VellObjectListPanelUIState, WrittenReadAndWrittenAgainGivesTheSameText) {
    State state;
    state.previewHeight = 240;
    state.mode = ToolShelfId::kModeObject;
    state.tool = ToolShelfId::kDolly;
    state.autoFit = false;
    state.viewQuality = 0;
    state.viewSets[1].setName("Look");
    state.viewSets[1].addItem("Logo", 16 | 256);
    // The quotes inside the name must be escaped on writing, or the name would end after "Say ".
    // The value is 128 + 4096 = 4224 and must come back whole.
    state.viewSets[1].addItem("Say \"hi\"", 128 | 4096);
    state.viewSets[7].setName("Last");
    state.viewSets[7].addItem("Ring", 0);
    const std::string written = recordText(state, "object-list-written.txt");
    EXPECT_NE(written.find("PreviewHeight 240\n"), std::string::npos) << written;
    EXPECT_NE(written.find("AutoFit 0\n"), std::string::npos);
    EXPECT_NE(written.find("ViewSet 7\n"), std::string::npos);

    State read;
    ASSERT_EQ(readBody(read, written), 0);
    EXPECT_EQ(read.previewHeight, 240);
    EXPECT_EQ(read.tool, ToolShelfId::kDolly);
    EXPECT_FALSE(read.autoFit);
    EXPECT_STREQ(read.viewSets[1].name(), "Look");
    ASSERT_EQ(read.viewSets[1].itemCount(), 2);
    EXPECT_STREQ(read.viewSets[1].itemAt(1), "Say \"hi\"");
    EXPECT_EQ(read.viewSets[1].valueAt(1), 128 | 4096);
    EXPECT_EQ(recordText(read, "object-list-again.txt"), written);
}

// Unlike a bad line in the drawing panel's state, these faults stop the read with -1. Valid
// indexes run from 0 to 7, so 9 and -1 both fall outside; a nested block must also be of the
// expected class, and the record must be closed under its own name.
TEST(VellObjectListPanelUIState, DamageThatFailsTheRead) {
    struct Case {
        const char* what;
        std::string body;
        const char* endName;
    };
    const Case cases[] = {
        {"an index past the eighth set", "ViewSet 9\nbegin VellViewSetFlat\nName \"x\"\nend VellViewSetFlat\n",
         "VellObjectListPanelUIState"},
        {"a negative index", "ViewSet -1\nbegin VellViewSetFlat\nend VellViewSetFlat\n", "VellObjectListPanelUIState"},
        {"a set of another class", "ViewSet 2\nbegin VellViewSet\nend VellViewSet\n", "VellObjectListPanelUIState"},
        {"an end of another class", "PreviewHeight 90\n", "Vell3DPanelUIState"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        State state;
        EXPECT_EQ(readBody(state, each.body, each.endName), -1);
    }
    // The counterpart: the lowest index with a well-formed set reads without error, so the
    // failures above come from the damage and not from the nesting. A wrong tool name is mild by
    // comparison and costs only the tool.
    State good;
    EXPECT_EQ(readBody(good, "ViewSet 0\nbegin VellViewSetFlat\nName \"A\"\nend VellViewSetFlat\nTool \"Nope\"\n"), 0);
    EXPECT_STREQ(good.viewSets[0].name(), "A");
    EXPECT_EQ(good.tool, ToolShelfId::kTumble) << "an unknown tool name reads as Tumble";
}

} // namespace
