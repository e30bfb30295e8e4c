#pragma once

#include <functional>
#include <string>

class InstallRoot;

// What a package's "install files" offers, decided once when the installer starts.
enum class InstallKind {
    None = 0,
    Application = 1,
    AfterEffectsPlugin = 2,
    ApplicationAndAfterEffects = 3,
    FxPlug = 4,
    PhotoshopPlugin = 5,
};

// The kind with the target it proposes: the location (empty when none is known), the source folder under
// "install files", the After Effects scripts folder (or empty) and the folder browser's prompt.
struct InstallOffer {
    InstallKind kind = InstallKind::None;
    std::string location;
    std::string sourceFolderName = "Temp Files";
    std::string scriptFolderName;
    std::string locationPrompt = "Please select a folder";
};

// The product folders of the package tried in their order ("App Files", "AE Files 64", "AE Files 32",
// "FX Files", "PS Files 64", "PS Files 32"); folderExists answers for a name under "install files".
InstallOffer decideInstallOffer(const std::function<bool(const char*)>& folderExists, const InstallRoot& root);

// Which After Effects build a location asks for: from the generation after "effects cs" (1 to 4 the 32-bit
// build, 5 and later the 64-bit one), or the user's answer when the location does not say.
enum class AfterEffectsBuild { ThirtyTwoBit, SixtyFourBit, Ask };
AfterEffectsBuild afterEffectsBuildForLocation(const std::string& location);
// "PS Files 64" when the location names "photoshop cs<version> (64 Bit)", else "PS Files 32".
const char* photoshopSourceForLocation(const std::string& location);
