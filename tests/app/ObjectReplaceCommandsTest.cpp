// The Object Controls panel's Replace and Reload: what the user is told for each result, and the refusals that
// come before any file dialog.
#include "ObjectManagerFixture.h"
#include "app/ObjectReplaceCommands.h"

#include <string>
#include <vector>

namespace {

using M = VellObjectManager;

// Both message functions give a C string, or null where nothing is to be said, as for kDone and
// kDialogCancelled. Replace has a text of its own for three results, while reload looks at its
// second argument: true gives the "Open as Layers" text and false the general one. So
// kNoFaceProfile is silent for replace but still has two reload texts.
TEST(ObjectReplaceMessages, EachResultGivesItsMessage) {
    const struct {
        int result;
        const char* replace;
        const char* reloadExtruded;
        const char* reloadOther;
    } cases[] = {
        {M::kDone, nullptr, nullptr, nullptr},
        {M::kDialogCancelled, nullptr, nullptr, nullptr},
        {M::kMoreThanOneSelected, "\rYou can only replace a single object at a time.",
         "\rYou can only \"Reload\" object(s) that have been created with the \"Open as Layers\" option turned on.",
         "\rUnable to reload the selected object(s)."},
        {M::kNothingToActOn, "\rSelect an object to be replaced.",
         "\rYou can only \"Reload\" object(s) that have been created with the \"Open as Layers\" option turned on.",
         "\rUnable to reload the selected object(s)."},
        {M::kWrongKind, "\rSelected type of object cannot be replaced.",
         "\rYou can only \"Reload\" object(s) that have been created with the \"Open as Layers\" option turned on.",
         "\rUnable to reload the selected object(s)."},
        {M::kNoFaceProfile, nullptr,
         "\rYou can only \"Reload\" object(s) that have been created with the \"Open as Layers\" option turned on.",
         "\rUnable to reload the selected object(s)."},
    };
    // Building a std::string from a null pointer is undefined, so null becomes "(none)". The
    // comparison is then by text instead of by address, and a missing message differs from an
    // empty one.
    const auto text = [](const char* message) { return std::string(message != nullptr ? message : "(none)"); };
    for (const auto& c : cases) {
        EXPECT_EQ(text(replaceResultMessage(c.result)), text(c.replace)) << c.result;
        EXPECT_EQ(text(reloadResultMessage(c.result, true)), text(c.reloadExtruded)) << c.result;
        EXPECT_EQ(text(reloadResultMessage(c.result, false)), text(c.reloadOther)) << c.result;
    }
}

class ObjectReplaceCommands : public AnsweredObjectManagerTest {};

TEST_F(ObjectReplaceCommands, TheRefusalsAreToldBeforeAnyFileDialog) {
    // The responder has to be in place before the first command, since each of the three calls
    // below raises a dialog that waits for a key.
    answerWith(VK_RETURN);
    replaceCurrentObject(*objects);
    ObjectP* a = sphere("A");
    ObjectP* b = sphere("B");
    select({a, b});
    // Selecting on the scene does not by itself tell the object manager; the synchronisation
    // brings it up to date before the command asks it.
    objects->syncSelection(true);
    replaceCurrentObject(*objects);
    select({a});
    objects->syncSelection(true);
    // A primitive sphere came from no file.
    reloadSelectedObjects(*objects);
    const std::vector<std::string> expected = {"\rSelect an object to be replaced.",
                                               "\rYou can only replace a single object at a time.",
                                               "\rUnable to reload the selected object(s)."};
    // Comparing the whole list checks the order too, and one dialog more or less would fail it.
    EXPECT_EQ(shown, expected);
}

} // namespace
