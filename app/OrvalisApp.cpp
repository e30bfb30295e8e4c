#include "app/OrvalisApp.h"

#include "extrude/ProfileSequenceClock.h"

#include <atomic>

namespace {
std::atomic<OrvalisApp*> runningApp{nullptr};
}

OrvalisApp::OrvalisApp() {
    runningApp.store(this);
    setApplicationTrackManager(&trackManager_);
    GLViewHost::install(&viewHost_);
}

OrvalisApp::~OrvalisApp() {
    if (&GLViewHost::current() == &viewHost_) GLViewHost::install(nullptr);
    if (applicationTrackManager() == &trackManager_) setApplicationTrackManager(nullptr);
    OrvalisApp* self = this;
    runningApp.compare_exchange_strong(self, nullptr);
}

OrvalisApp* OrvalisApp::instance() {
    return runningApp.load();
}

int OrvalisApp::setSequenceFrame(int frame) {
    return setProfileSequenceFrame(sceneManager_.currentScene(), frame);
}

bool OrvalisApp::handleFileCommand(int) {
    return false;
}

bool OrvalisApp::handleEditCommand(int) {
    return false;
}

bool OrvalisApp::handleObjectCommand(int) {
    return false;
}

bool OrvalisApp::handleWindowCommand(int) {
    return false;
}

bool OrvalisApp::handleHelpCommand(int) {
    return false;
}
