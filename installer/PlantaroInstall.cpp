// PlantaroUI::install: the copy behind the Install button, its helper and its shortcuts.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "foundation/BusyCursor.h"
#include "installer/InstallerPaths.h"
#include "installer/PlantaroUI.h"
#include "installer/ProductPlacement.h"
#include "installer/Shortcuts.h"
#include "platform/sys/FolderTreeCopy.h"
#include "platform/sys/RunProgram.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"

namespace {

constexpr char kNoInstallFiles[] = "Sorry. We don't have installation files for this product.";
constexpr char kSystemFilesFailed[] = "An error occurred while copying required Windows System files. Make sure you "
                                      "have Administrator permissions when installing this software.";
constexpr char kScriptFilesFailed[] = "An error occurred while copying AE Script files. Make sure you have "
                                      "Administrator permissions when installing this software.";
constexpr char kFilesFailed[] = "An error occurred while copying files. Make sure you have Administrator "
                                "permissions when installing this software.";
constexpr char kFolderNotMade[] = "The folder could not be created:\r";
constexpr char kNotTrashed[] = "The earlier installation could not be moved to the trash:\r";
constexpr char kAfterEffectsQuestion[] =
    "Are you installing this plug-in to be used in\rAfter Effects CS5 or above?\r\rIf you select Yes, the 64-bit "
    "version will be installed.\rIf you select No, the 32-bit version will be installed.";

// Names beginning with '.' are the package's own (editor and version-control leftovers), never installed.
constexpr FolderCopyOptions kPackageCopy{.skipDotEntries = true};

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string parentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

} // namespace

bool PlantaroUI::chooseSourceFolder() {
    if (installKind_ == InstallKind::AfterEffectsPlugin) {
        switch (afterEffectsBuildForLocation(location_)) {
        case AfterEffectsBuild::ThirtyTwoBit: sourceFolderName_ = "AE Files 32"; break;
        case AfterEffectsBuild::SixtyFourBit: sourceFolderName_ = "AE Files 64"; break;
        case AfterEffectsBuild::Ask:
            sourceFolderName_ = ovAlert(this, kAfterEffectsQuestion, "Yes", "No", nullptr, 0, nullptr) == 1
                                    ? "AE Files 64"
                                    : "AE Files 32";
            break;
        }
    } else if (installKind_ == InstallKind::PhotoshopPlugin) {
        sourceFolderName_ = photoshopSourceForLocation(location_);
    }
    return true;
}

bool PlantaroUI::runDeploymentHelper() {
    // The helper lies beside the installer; it is told the package folder and the root rather than relying on
    // the current folder, which the user may have started the installer from anywhere.
    const std::string helper = context_.programFolder + "/" + kDeploymentHelperName;
    return runProgramAndWait({helper, context_.programFolder, "--root", context_.root.folder()}) == 0;
}

bool PlantaroUI::copyOptionalTree(const std::string& source, const std::string& target, const char* failure) {
    // The package need not carry every optional folder; one it carries must copy whole.
    if (!isFolder(source)) return true;
    FolderCopyReport report;
    if (copyFolderTree(source, target, report, kPackageCopy)) return true;
    ovMessageBox(failure, this);
    failStatus();
    return false;
}

bool PlantaroUI::copySystemFiles(const std::string& installFiles) {
    if (!context_.settings.thirtyTwoBitRoad) {
        if (runDeploymentHelper()) return true;
        ovMessageBox(kSystemFilesFailed, this);
        failStatus();
        return false;
    }
    if (sysWow64FolderName_.empty() || system32FolderName_.empty()) return true;
    return copyOptionalTree(installFiles + "/" + sysWow64FolderName_, context_.root.systemFolder(), kSystemFilesFailed);
}

bool PlantaroUI::install() {
    BusyCursor busy(true, false);
    installButton_->setText("Quit");
    installButton_->disable();
    cancelButton_->disable();
    setSteps(false);
    statusCaption_->setText("Installing. Please wait...");
    statusCaption_->show();
    redrawNow(true);
    bool result = true;
    chooseSourceFolder();

    const std::string installFiles = context_.programFolder + "/install files";
    const std::string source = installFiles + "/" + sourceFolderName_;
    const std::string scriptsSource = scriptFolderName_.empty() ? "" : installFiles + "/" + scriptFolderName_;
    std::string scriptsTarget;
    if (!isFolder(source)) {
        ovMessageBox(kNoInstallFiles, this);
        ovMessageBox(("Support Info:\r" + source + "\r" + sourceFolderName_).c_str(), this);
        failStatus();
        installButton_->enable();
        return false;
    }
    if (installKind_ == InstallKind::AfterEffectsPlugin && !location_.empty() && !scriptsSource.empty())
        scriptsTarget = parentFolder(location_) + "/Scripts";

    ProductPlacement placement;
    std::string problem;
    if (!placeProduct(location_, productFolderName_, installKind_ == InstallKind::FxPlug, placement, problem)) {
        ovMessageBox((kFolderNotMade + problem).c_str(), this);
        ovMessageBox(kFilesFailed, this);
        failStatus();
        installButton_->enable();
        redrawNow(true);
        return false;
    }
    if (trashMarkedFolder(placement.formerFolder) < 0)
        ovMessageBox((kNotTrashed + placement.formerFolder).c_str(), this);

    if (!copySystemFiles(installFiles)) result = false;
    if (!scriptsTarget.empty() && !copyOptionalTree(scriptsSource, scriptsTarget, kScriptFilesFailed)) result = false;

    // A clean reinstall: what an earlier install of ours left goes to the trash first, so that files the new
    // version no longer has do not linger; a folder without our marker is copied over, never removed.
    if (placement.madeProductFolder && trashMarkedFolder(placement.target) < 0)
        ovMessageBox((kNotTrashed + placement.target).c_str(), this);

    FolderCopyReport report;
    const bool copied = copyFolderTree(source, placement.target, report, kPackageCopy) &&
                        (!placement.madeProductFolder || writeInstallMarker(placement.target, productName_));
    if (copied) {
        if (result) {
            statusCaption_->setText("Installation Complete.");
            attentionCaption_->show();
            cancelButton_->setText("Do Another");
            cancelButton_->enable();
        } else {
            failStatus();
        }
    } else {
        ovMessageBox(kFilesFailed, this);
        failStatus();
        result = false;
    }
    installButton_->enable();
    redrawNow(true);
    return result;
}

void PlantaroUI::createShortcutsFromListFile() {
    const std::string applicationFolder = context_.root.programFiles(false) + "/" + productFolderName_;
    createShortcutsFromList(context_.programFolder + "/install files/shortcut.txt", applicationFolder,
                            {context_.root.desktop(), context_.root.programsMenu()});
}
