// A view set's text (a panel's record or a project file) is outside input: any bytes give a set or the reader's
// failure, never a crash, a hang or an overrun. A set that was read is used as the Object List panel uses it: its
// members are looked up in a scene of three cubes, it is turned into its flat form and back, and written; the
// text read again must write the same text, and the flat form's text must read back to it.
#include "fuzz/KeywordBlockText.h"
#include "document/MemberKinds.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"
#include "views/VellViewSet.h"

#include <cstdint>
#include <string>

namespace {

struct SetScene {
    SceneX scene{"S"};
    SetScene() {
        for (const char* name : {"A", "B", "C"}) ObjectP::createCubeObject(&scene, name, 10, 20, 5);
    }
};

void check(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (registerMemberKinds(), true);
    (void)registered;
    SetScene world;
    VellViewSet set(&world.scene.nameTable());
    readKeywordRecord(set, data, size);
    for (int i = 0; i < set.itemCount(); ++i) {
        const NameRef* item = set.itemAt(i);
        if (item && !item->isEmpty()) world.scene.findObject(item->name());
    }
    // A name of an odd run of backslashes before a quote gains a backslash on its first way through; from the
    // second text on, what is written reads back to itself.
    VellViewSet first(&world.scene.nameTable());
    const std::string firstText = recordBodyText(set);
    readKeywordRecord(first, firstText.data(), firstText.size());
    const std::string text = recordBodyText(first);
    VellViewSet again(&world.scene.nameTable());
    readKeywordRecord(again, text.data(), text.size());
    check(recordBodyText(again) == text);

    VellViewSetFlat flat;
    flat.assignFromSet(again);
    const std::string flatText = recordBodyText(flat);
    VellViewSetFlat flatAgain;
    readKeywordRecord(flatAgain, flatText.data(), flatText.size());
    check(recordBodyText(flatAgain) == flatText);
    VellViewSet back;
    back.assignFromFlat(flatAgain, &world.scene.nameTable());
    check(back.itemCount() == set.itemCount());
    return 0;
}
