// PlantaroStartup: the installer's checks before its window, the window and its loop.
#include "installer/PlantaroStartup.h"

#include <memory>
#include <string>

#include "foundation/FilePath.h"
#include "installer/InstallerPaths.h"
#include "installer/PackageTexts.h"
#include "installer/PlantaroUI.h"
#include "toolkit/ovAlert.h"
#include "toolkit/ovMessageLoop.h"

namespace {

constexpr int kEndedBeforeWindow = 255; // the exit code -1 of the installer's early ends
constexpr char kMayNotWrite[] = "WARNING: You may not be able to write the installation files.\r\rBe sure to "
                                "right-click the installer and click \"Run as Administrator.\"";
constexpr char kUnknownProduct[] = "Unknown product. We cannot install.";

} // namespace

int runPlantaro(int argc, char** argv) {
    const InstallerSettings settings = readInstallerSettings();
    const std::string rootFolder = chooseInstallRootFolder(commandLineRoot(argc, argv), settings);
    FilePath programFolder;
    installerProgramFolder(programFolder);
    if (rootFolder.empty() || programFolder.isEmpty()) {
        ovMessageBox(kUnknownProduct, nullptr);
        return kEndedBeforeWindow;
    }
    InstallerContext context{InstallRoot(rootFolder), settings, programFolder.text()};

    FilePath probe;
    libraryProbeFilePath(probe, context.root);
    if (!probeWriteAccess(probe.text()) && ovAlert(nullptr, kMayNotWrite, "Quit", "Continue", nullptr, 0, nullptr) != 2)
        return kEndedBeforeWindow;

    const std::string installFiles = context.programFolder + "/install files/";
    std::string productName;
    if (!readFirstLine((installFiles + "product.txt").c_str(), productName) || !isAcceptableProductName(productName)) {
        ovMessageBox(kUnknownProduct, nullptr);
        return kEndedBeforeWindow;
    }
    std::string postUrl;
    readFirstLine((installFiles + "post_url.txt").c_str(), postUrl);

    auto window = std::make_unique<PlantaroUI>(ovRect(0, 0, PlantaroUI::kClientWidth, PlantaroUI::kClientHeight),
                                               std::move(context), productName, postUrl);
    window->show();
    ovRunAppLoop(window.get());
    return 0;
}
