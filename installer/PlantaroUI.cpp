// PlantaroUI: the installer's window, its controls, commands and painting.
#include "installer/PlantaroUI.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/VellTextFileViewer.h"
#include "installer/InstallerPaths.h"
#include "installer/InstallerViewerLines.h"
#include "installer/PackageTexts.h"
#include "platform/sys/ShellOpen.h"
#include "render/image/ImageBuffer.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovColor.h"
#include "toolkit/ovEvent.h"
#include "toolkit/ovFilePicker.h"
#include "toolkit/ovMessageLoop.h"
#include "toolkit/ovPaintDevice.h"
#include "toolkit/ovPicture.h"

namespace {

constexpr int kNormalFont = 1; // "Helvetica" 16
constexpr int kBoldFont = 2;   // "Helvetica" 16 bold
constexpr int kPanelInsetX = 25;
constexpr int kPanelInsetY = 60;
constexpr int kWindowGrey = 0x7FFF;
constexpr char kNotSet[] = "<not set>";
constexpr char kAttention[] = "ATTENTION: After you quit the installer,\rWindows may tell you that the program\r"
                              "might not have installed correctly.\r\rIf Windows asks, just press the\r\"This "
                              "program installed correctly\" button.";

ovCheckbox* makeCheckbox(const ovRect& rect, ovWindow* parent, const char* label) {
    return new ovCheckbox(rect, parent, label, PlantaroUI::kCheckboxCommand, {.largeText = true});
}

void showOrHide(ovWindow* window, bool shown) {
    if (window == nullptr) return;
    if (shown)
        window->show();
    else
        window->hide();
}

} // namespace

PlantaroUI::PlantaroUI(const ovRect& bounds, InstallerContext context, const std::string& productName,
                       const std::string& postUrl)
    : ovWindow(bounds, nullptr, "", {.popup = true}), context_(std::move(context)), productName_(productName),
      productFolderName_(productName), postUrl_(postUrl) {
    setTitle(("Install " + productName_).c_str());
    create();
    setClientSize(kClientWidth, kClientHeight);
    int width = 0, height = 0;
    getWindowSize(width, height);
    moveOnScreen(std::max(0, (ovScreenWidth() - width) / 2), std::max(0, (ovScreenHeight() - height) / 3));
    const InstallOffer offer =
        decideInstallOffer([this](const char* name) { return installFilesFolderExists(name); }, context_.root);
    installKind_ = offer.kind;
    location_ = offer.location;
    sourceFolderName_ = offer.sourceFolderName;
    scriptFolderName_ = offer.scriptFolderName;
    locationPrompt_ = offer.locationPrompt;
    loadBackground();
    setBackgroundColor(ovColor(kWindowGrey, kWindowGrey, kWindowGrey), false);
    quitting_ = false;
    buildControls();
}

PlantaroUI::~PlantaroUI() {
    for (ovWindow* control : std::initializer_list<ovWindow*>{
             installButton_, cancelButton_, releaseNotesButton_, acceptCheckbox_, licenseButton_, pluginCheckbox_,
             applicationCheckbox_, changeLocationButton_, locationCaption_, statusCaption_, attentionCaption_})
        delete control;
    for (ovCaption* caption : captions_) delete caption;
}

std::string PlantaroUI::installFilesPath(const char* name) const {
    return context_.programFolder + "/install files/" + name;
}

bool PlantaroUI::installFilesFolderExists(const char* name) const {
    struct stat info {};
    return stat(installFilesPath(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void PlantaroUI::loadBackground() {
    ImageBuffer image;
    // The picture loads with its top row first, the row order the window's pictures draw in, so it needs no
    // turning over.
    if (image.loadFile(installFilesPath("bkgd.jpg").c_str()) != 0) return;
    ovRect client(0, 0, kClientWidth, kClientHeight);
    image.washRect(client.left() + kPanelInsetX, client.top() + kPanelInsetY, client.right() - kPanelInsetX,
                   client.bottom() - kPanelInsetY);
    ovPicture* picture = image.toPicture(nullptr, nullptr, false, 0, 0);
    image.release();
    if (picture != nullptr) adoptBackgroundPicture(picture);
}

void PlantaroUI::buildControls() {
    const bool both = installKind_ == InstallKind::ApplicationAndAfterEffects;
    auto caption = [this](const ovRect& rect, const std::string& text) {
        captions_.push_back(new ovCaption(rect, this, text.c_str(), kNormalFont, ovCaption::kLeftTop));
    };
    installButton_ = new ovButton(ovRect(25, 380, 130, 400), this, "Install", kInstallCommand, true, nullptr);
    cancelButton_ = new ovButton(ovRect(145, 380, 250, 400), this, "Cancel", kCancelCommand, true, nullptr);
    caption(ovRect(45, 75, 645, 95), "WELCOME!");
    caption(ovRect(45, 95, 645, 113), "Follow these 4 steps to install " + productName_ + ".");
    caption(ovRect(45, 113, 645, 133), "You must be logged in as an Administrator to install this software.");
    caption(ovRect(45, 150, 270, 170), "STEP 1 - Read the Release Notes.");
    releaseNotesButton_ =
        new ovButton(ovRect(270, 148, 405, 168), this, "Show Release Notes...", kReleaseNotesCommand, false, nullptr);
    caption(ovRect(45, 185, 645, 205), "STEP 2 - Accept the terms of the Orvalis Software License Agreement.");
    acceptCheckbox_ = makeCheckbox(ovRect(100, 206, 250, 226), this, "  I accept.");
    licenseButton_ =
        new ovButton(ovRect(270, 208, 405, 228), this, "Read the License...", kLicenseCommand, false, nullptr);
    caption(ovRect(45, 250, 645, 270), "STEP 3 - Use the default location or choose a different location.");
    caption(ovRect(103, 270, 271, 287), "The plug-in install location is:");
    locationCaption_ = new ovCaption(ovRect(273, 270, 673, 287), this, "", kBoldFont, ovCaption::kLeftTop);
    changeLocationButton_ = new ovButton(both ? ovRect(270, 288, 405, 308) : ovRect(270, 293, 405, 313), this,
                                         "Change Plug-in Location...", kChangeLocationCommand, false, nullptr);
    pluginCheckbox_ = makeCheckbox(ovRect(100, 286, 270, 306), this, "  Install the Plug-in");
    applicationCheckbox_ = makeCheckbox(ovRect(100, 306, 270, 326), this, "  Install the Application");
    pluginCheckbox_->check();
    applicationCheckbox_->check();
    showOrHide(pluginCheckbox_, both);
    showOrHide(applicationCheckbox_, both);
    caption(both ? ovRect(45, 335, 645, 355) : ovRect(45, 320, 645, 340), "STEP 4 - Click the Install button.");
    ovRect bounds;
    getBounds(bounds);
    const int height = bounds.bottom() - bounds.top();
    statusCaption_ =
        new ovCaption(ovRect(bounds.left() + 10, height / 2 - 30, bounds.left() + bounds.right() - 40, height / 2 - 10),
                      this, "Installing. Please wait...", kBoldFont, ovCaption::kCentreHorizontally);
    attentionCaption_ =
        new ovCaption(ovRect(10, 210, 580, 330), this, kAttention, kBoldFont, ovCaption::kCentreHorizontally);
    statusCaption_->hide();
    attentionCaption_->hide();
    showLocation();
}

void PlantaroUI::showLocation() {
    const AString shown = shortenedDisplayPath(location_.c_str());
    if (shown.length() == 0 || !fitsInstallerPath(location_)) {
        location_.clear();
        locationCaption_->setText(kNotSet);
    } else {
        locationCaption_->setText(shown.cString());
    }
}

bool PlantaroUI::onPaint(ovEvent&) {
    ovPaintDevice device(this);
    paintBackground(device);
    return true;
}

bool PlantaroUI::onCommand(ovEvent& event) {
    switch (event.commandId) {
    case kInstallCommand:
        if (!installed_) {
            runInstallCommand();
            return installed_;
        }
        quitting_ = true;
        if (installResult_ && isWebAddress(postUrl_)) shellOpen(postUrl_.c_str());
        ovQuit();
        return true;
    case kCancelCommand:
        if (installed_) {
            resetAfterInstall();
        } else {
            quitting_ = false;
            ovQuit();
        }
        return true;
    case kReleaseNotesCommand: showTextFile(("About " + productName_).c_str(), "readme.txt"); return false;
    case kLicenseCommand: showTextFile("Software License Agreement", "eula.txt"); return false;
    case kChangeLocationCommand: chooseLocation(); return false;
    case kEndLoopCommand:
        quitting_ = false;
        ovQuit();
        return true;
    case 2000:
    case 6000: return true;
    default: return false;
    }
}

void PlantaroUI::runInstallCommand() {
    if (!acceptCheckbox_->isChecked()) {
        ovMessageBox("You must accept the terms of the Orvalis Software License Agreement before installing.", this);
        return;
    }
    const bool both = installKind_ == InstallKind::ApplicationAndAfterEffects;
    if (both && !pluginCheckbox_->isChecked() && !applicationCheckbox_->isChecked()) {
        ovMessageBox("Please choose a product to install.", this);
        return;
    }
    if (location_.empty() && (!both || pluginCheckbox_->isChecked())) {
        sendCommand(kChangeLocationCommand, 0, 21);
        invalidate();
        if (location_.empty()) return;
    }
    bool result = true;
    if (both) {
        const std::string savedLocation = location_, savedSource = sourceFolderName_;
        installKind_ = InstallKind::AfterEffectsPlugin;
        if (pluginCheckbox_->isChecked()) result = install();
        if (result && applicationCheckbox_->isChecked()) {
            installKind_ = InstallKind::Application;
            location_ = context_.root.programFiles(false);
            sourceFolderName_ = "App Files";
            result = install();
        }
        installKind_ = InstallKind::ApplicationAndAfterEffects;
        location_ = savedLocation;
        sourceFolderName_ = savedSource;
    } else if (installKind_ == InstallKind::PhotoshopPlugin) {
        result = install();
        std::string sixtyFour;
        if (photoshop64PluginPath(sixtyFour, location_) && fitsInstallerPath(sixtyFour)) {
            location_ = sixtyFour;
            struct stat info {};
            if (stat(location_.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) result = install() || result;
        }
    } else {
        result = install();
    }
    installResult_ = result;
    if (result) {
        createShortcutsFromListFile();
    }
    installed_ = true;
}

void PlantaroUI::resetAfterInstall() {
    installButton_->setText("Install");
    installButton_->enable();
    cancelButton_->enable();
    setSteps(true);
    statusCaption_->hide();
    attentionCaption_->hide();
    cancelButton_->setText("Cancel");
    installed_ = false;
    invalidate();
}

void PlantaroUI::setSteps(bool shown) {
    const bool both = installKind_ == InstallKind::ApplicationAndAfterEffects;
    for (ovWindow* control : std::initializer_list<ovWindow*>{releaseNotesButton_, acceptCheckbox_, licenseButton_,
                                                              changeLocationButton_, locationCaption_})
        showOrHide(control, shown);
    showOrHide(pluginCheckbox_, shown && both);
    showOrHide(applicationCheckbox_, shown && both);
    for (ovCaption* caption : captions_) showOrHide(caption, shown);
}

void PlantaroUI::showTextFile(const char* title, const char* fileName) {
    ovRect client;
    getClientRect(client);
    VellTextFileViewer viewer(ovRect(0, 0, client.width() - 40, client.height() + 40), this, title,
                              readInstallerViewerLines(installFilesPath(fileName).c_str()));
    viewer.show();
    ovRunModalLoop(&viewer);
}

void PlantaroUI::chooseLocation() {
    ovFileSpec spec(location_.c_str());
    if (!spec.chooseFolder(locationPrompt_.c_str(), true)) return;
    location_ = spec.path();
    std::replace(location_.begin(), location_.end(), '\\', '/');
    // The browser's answer holds at most 259 bytes: a longer folder arrives cut, naming a folder that is not
    // there, and is refused rather than installed into.
    struct stat info {};
    if (stat(location_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) location_.clear();
    showLocation();
}

void PlantaroUI::failStatus() {
    statusCaption_->setText("ERROR: Installation Failed.");
    invalidate();
}
