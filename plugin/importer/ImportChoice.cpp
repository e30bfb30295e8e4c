/*
 * Puts one three-button question to the user, through the host's question suite or else the
 * program's alert, and turns the button number into the camera and object flags.
 */
#include "plugin/importer/ImportChoice.h"

#include "plugin/importer/ImporterHost.h"
#include "toolkit/ovAlert.h"

namespace {

constexpr const char* kQuestion = "Would you like to import the Camera data, Object data, or both?";
constexpr const char* kBoth = "Both";
constexpr const char* kObjects = "Objects";
constexpr const char* kCamera = "Camera";

} // namespace

ImportChoice importChoiceFor(int answer) {
    ImportChoice choice;
    // Answer 1 sets both flags; -1 sets neither, so answered() is then false.
    choice.camera = answer == 1 || answer == 3;
    choice.objects = answer == 1 || answer == 2;
    return choice;
}

ImportChoice askImportChoice() {
    const hostsdk::PluginSuiteBroker* broker = importerHost().broker;
    const void* offered = nullptr;
    if (broker != nullptr &&
        broker->acquire(broker->hostRef, hostsdk::kQuestionSuite, hostsdk::kQuestionSuiteVersion, &offered) == 0 &&
        offered != nullptr) {
        int32_t answer = -1;
        const int error =
            static_cast<const hostsdk::QuestionSuiteV1*>(offered)->ask(kQuestion, kBoth, kObjects, kCamera, &answer);
        // Given back whether or not the question succeeded. A failed question counts as no answer
        // and does not fall through to the alert.
        broker->release(broker->hostRef, hostsdk::kQuestionSuite, hostsdk::kQuestionSuiteVersion);
        return importChoiceFor(error == 0 ? answer : -1);
    }
    return importChoiceFor(ovAlert(nullptr, kQuestion, kBoth, kObjects, kCamera, 0, ""));
}
