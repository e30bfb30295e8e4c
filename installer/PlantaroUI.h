#pragma once

#include <string>
#include <vector>

#include "foundation/InstallRoot.h"
#include "installer/InstallKind.h"
#include "installer/InstallerSettings.h"
#include "toolkit/ovWindow.h"

class ovButton;
class ovCaption;
class ovCheckbox;

// Where an installer run works: the root, its settings and the installer's own folder (which holds "install
// files" and the deployment helper).
struct InstallerContext {
    InstallRoot root;
    InstallerSettings settings;
    std::string programFolder;
};

// The installer's one window: four steps (release notes, licence, location, Install) over the package's
// background picture, then the install run and its outcome. States: Ready (Install, Cancel), Installing (both
// disabled) and Done (Quit, and Do Another after a full success).
class PlantaroUI : public ovWindow {
public:
    static constexpr int kInstallCommand = 1;
    static constexpr int kCancelCommand = 2;
    static constexpr int kReleaseNotesCommand = 3;
    static constexpr int kCheckboxCommand = 4;
    static constexpr int kLicenseCommand = 5;
    static constexpr int kChangeLocationCommand = 6;
    static constexpr int kEndLoopCommand = 1000;
    static constexpr int kClientWidth = 620;
    static constexpr int kClientHeight = 420;

    // The product name is the first line of "product.txt", already accepted; the post URL that of
    // "post_url.txt" (or empty).
    PlantaroUI(const ovRect& bounds, InstallerContext context, const std::string& productName,
               const std::string& postUrl);
    ~PlantaroUI() override;

    const char* className() const override { return "PlantaroUI"; }
    bool onCommand(ovEvent& event) override;
    bool onPaint(ovEvent& event) override;

    // The copy behind Install (see PlantaroInstall.cpp): true when every copy of the run succeeded.
    bool install();

    InstallKind installKind() const { return installKind_; }
    const std::string& location() const { return location_; }
    const std::string& sourceFolderName() const { return sourceFolderName_; }
    bool installed() const { return installed_; }
    bool quitting() const { return quitting_; }
    ovCheckbox* acceptCheckbox() const { return acceptCheckbox_; }
    ovCheckbox* pluginCheckbox() const { return pluginCheckbox_; }
    ovCheckbox* applicationCheckbox() const { return applicationCheckbox_; }
    ovCaption* statusCaption() const { return statusCaption_; }
    ovCaption* locationCaption() const { return locationCaption_; }

private:
    std::string installFilesPath(const char* name) const;
    bool installFilesFolderExists(const char* name) const;
    void loadBackground();
    void buildControls();
    void showLocation();
    void runInstallCommand();
    void resetAfterInstall();
    void showTextFile(const char* title, const char* fileName);
    void chooseLocation();
    void failStatus();
    void createShortcutsFromListFile();
    void setSteps(bool shown);

    // The steps of install().
    bool chooseSourceFolder();
    bool copySystemFiles(const std::string& packageFolder);
    bool runDeploymentHelper();
    bool copyOptionalTree(const std::string& source, const std::string& target, const char* failure);

    InstallerContext context_;
    std::string productName_;
    std::string productFolderName_;
    std::string sourceFolderName_ = "Temp Files";
    std::string scriptFolderName_;
    std::string system32FolderName_ = "System32";
    std::string sysWow64FolderName_ = "SysWOW64";
    std::string locationPrompt_ = "Please select a folder";
    std::string postUrl_;
    std::string location_;
    InstallKind installKind_ = InstallKind::None;
    bool installed_ = false;
    bool installResult_ = false;
    bool quitting_ = false;

    std::vector<ovCaption*> captions_;
    ovButton* cancelButton_ = nullptr;
    ovButton* installButton_ = nullptr;
    ovButton* releaseNotesButton_ = nullptr;
    ovCheckbox* acceptCheckbox_ = nullptr;
    ovButton* licenseButton_ = nullptr;
    ovCaption* locationCaption_ = nullptr;
    ovButton* changeLocationButton_ = nullptr;
    ovCheckbox* pluginCheckbox_ = nullptr;
    ovCheckbox* applicationCheckbox_ = nullptr;
    ovCaption* statusCaption_ = nullptr;
    ovCaption* attentionCaption_ = nullptr;
};
