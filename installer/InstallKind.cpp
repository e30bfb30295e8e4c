// InstallKind: what the package offers, and which build a host folder asks for.
#include "installer/InstallKind.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "foundation/FilePath.h"
#include "foundation/HostPluginFolders.h"
#include "foundation/InstallRoot.h"
#include "foundation/LibraryFolders.h"
#include "installer/InstallerPaths.h"

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string afterEffectsFolder(bool cs5AndLater, const InstallRoot& root) {
    FilePath found;
    return findAfterEffectsPluginFolder(found, cs5AndLater, root).text();
}

std::string photoshopFolder(bool is64, const InstallRoot& root) {
    FilePath found;
    return findPhotoshopPluginFolder(found, is64, root).text();
}

void offerAfterEffects(InstallOffer& offer, bool cs5AndLater, const InstallRoot& root) {
    offer.kind = offer.kind == InstallKind::Application || offer.kind == InstallKind::ApplicationAndAfterEffects
                     ? InstallKind::ApplicationAndAfterEffects
                     : InstallKind::AfterEffectsPlugin;
    offer.location = afterEffectsFolder(cs5AndLater, root);
    offer.sourceFolderName = cs5AndLater ? "AE Files 64" : "AE Files 32";
    offer.scriptFolderName = "AE Script Files";
    offer.locationPrompt = "Select the After Effects Plug-ins folder";
}

} // namespace

InstallOffer decideInstallOffer(const std::function<bool(const char*)>& folderExists, const InstallRoot& root) {
    InstallOffer offer;
    bool taken = false;
    if (folderExists("App Files")) {
        FilePath programFiles;
        offer.kind = InstallKind::Application;
        offer.location = programFilesFolder(programFiles, false, root).text();
        offer.sourceFolderName = "App Files";
        offer.locationPrompt = "Select the Program Files folder";
    }
    if (folderExists("AE Files 64")) {
        taken = true;
        offerAfterEffects(offer, true, root);
    }
    // A 64-bit folder that found no host leaves the way open for the 32-bit build.
    if (shortenedDisplayPath(offer.location.c_str()).length() == 0) taken = false;
    if (!taken && folderExists("AE Files 32")) {
        taken = true;
        offerAfterEffects(offer, false, root);
    }
    if (!taken && folderExists("FX Files")) {
        taken = true;
        FilePath programFiles;
        offer.kind = InstallKind::FxPlug;
        offer.location = defaultProgramFilesFolder(programFiles, root).text();
        offer.sourceFolderName = "FX Files";
        offer.locationPrompt = "Select the FxPlugs folder";
    }
    if (!taken && folderExists("PS Files 64")) {
        taken = true;
        offer.kind = InstallKind::PhotoshopPlugin;
        offer.location = photoshopFolder(true, root);
        offer.locationPrompt = "Select the Photoshop Plug-ins folder";
    }
    if (!taken && folderExists("PS Files 32")) {
        offer.kind = InstallKind::PhotoshopPlugin;
        offer.location = photoshopFolder(false, root);
        offer.sourceFolderName = "PS Files 32";
        offer.locationPrompt = "Select the Photoshop Plug-ins folder";
    }
    return offer;
}

AfterEffectsBuild afterEffectsBuildForLocation(const std::string& location) {
    const std::string text = lowered(location);
    const size_t found = text.find("effects cs");
    if (found == std::string::npos || found + 10 >= text.size()) return AfterEffectsBuild::Ask;
    const char digit = text[found + 10];
    if (digit < '1' || digit > '9') return AfterEffectsBuild::Ask;
    return digit <= '4' ? AfterEffectsBuild::ThirtyTwoBit : AfterEffectsBuild::SixtyFourBit;
}

const char* photoshopSourceForLocation(const std::string& location) {
    const std::string text = lowered(location);
    const size_t found = text.find("photoshop cs");
    if (found == std::string::npos) return "PS Files 32";
    size_t at = found + 12;
    while (at < text.size() && text[at] != ' ' && text[at] != '/' && text[at] != '\\') ++at;
    if (at < text.size() && text[at] == ' ' && strncasecmp(location.c_str() + at + 1, "(64 Bit)", 8) == 0)
        return "PS Files 64";
    return "PS Files 32";
}
