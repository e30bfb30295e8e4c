// FileAssociations: the seven file types as a MIME package, a .desktop entry and icons.
#include "app/FileAssociations.h"

#include <filesystem>

#include "platform/sys/DesktopFiles.h"

namespace fs = std::filesystem;

// Registers the program's file types with the desktop by writing a MIME package, a desktop entry
// and SVG icons below the user's data folder. This table feeds all of them, so extension, MIME
// type and icon agree everywhere. registerFileTypes builds each text, has it written when the file
// on disk is stale, and refreshes the desktop databases when needed.
const FileTypeEntry kFileTypes[kFileTypeCount] = {
    {".ova", "Orvalis.Kinemora.Project", 1, "application/x-kinemora-project", "Kinemora project"},
    {".ovp", "Orvalis.Formavia.Project", 2, "application/x-kinemora-formavia-project", "Formavia project"},
    {".ovi", "Orvalis.LightingStyle.Swatch", 3, "application/x-kinemora-lighting-style", "Lighting style swatch"},
    {".ovl", "Orvalis.Lighting.Swatch", 4, "application/x-kinemora-lighting", "Lighting swatch"},
    {".ovm", "Orvalis.Material.Swatch", 5, "application/x-kinemora-material", "Material swatch"},
    {".ovs", "Orvalis.ObjectStyle.Swatch", 6, "application/x-kinemora-object-style", "Object style swatch"},
    {".ovo", "Orvalis.Object.Icon", 7, "application/x-kinemora-object", "Kinemora object"},
};

namespace {

// These paths are appended directly to the data folder, hence the leading slash.
constexpr char kPackagePath[] = "/mime/packages/kinemora.xml";
constexpr char kDesktopPath[] = "/applications/kinemora.desktop";
constexpr char kIconFolder[] = "/icons/hicolor/scalable/mimetypes/";
constexpr char kProgramIconPath[] = "/icons/hicolor/scalable/apps/kinemora.svg";
// What the MIME database holds for the first type once it knows the package.
constexpr char kDatabaseProbe[] = "/mime/application/x-kinemora-project.xml";
// The program's name on the PATH, for a module path the entry cannot hold.
constexpr char kProgramName[] = "kinemora";

// The icons' colours by icon index (0 the program).
constexpr const char* kIconColours[] = {"#3a5f8f", "#2f7d4f", "#7d5a2f", "#8f7a2f",
                                        "#6b3f8f", "#8f3f5a", "#3f7f8f", "#5a5a5a"};

// The module path as the Exec key's quoted argument: '"', '`', '$' and '\' escaped for the quoting, '\' once
// more for the key's value and '%' doubled for its field codes. A path with control characters cannot be
// written safely; the program's name stands for it then.
std::string execProgram(const std::string& modulePath) {
    for (unsigned char c : modulePath)
        if (c < 0x20 || c == 0x7f) return kProgramName;
    // An empty path would give an empty quoted command, so the program's name is used here too.
    if (modulePath.empty()) return kProgramName;
    std::string quoted = "\"";
    for (char c : modulePath) {
        // Two backslashes are written before the character: reading the key's value turns them
        // into one, which then escapes the character within the quotes. So a$b is written as
        // a\\$b.
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
            quoted += c;
        } else if (c == '\\') {
            // One backslash becomes four: the key's value halves them to two, and the quoting to
            // one.
            quoted += "\\\\\\\\";
        } else if (c == '%') {
            quoted += "%%";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

// "application/x-kinemora-project" becomes "application-x-kinemora-project". The package's icon
// element and the icon's file name both come from here and have to match for the icon to be found.
std::string mimeIconName(const char* mimeType) {
    std::string name = mimeType;
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

std::string mimePackageText() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileTypeEntry& type : kFileTypes) {
        text += std::string("  <mime-type type=\"") + type.mimeType + "\">\n";
        text += std::string("    <comment>") + type.comment + "</comment>\n";
        text += "    <icon name=\"" + mimeIconName(type.mimeType) + "\"/>\n";
        // Above the shared database's default weight: ".ova" also names virtual machine images there.
        text += std::string("    <glob pattern=\"*") + type.extension + "\" weight=\"60\"/>\n";
        text += "  </mime-type>\n";
    }
    return text + "</mime-info>\n";
}

std::string desktopEntryText(const std::string& modulePath) {
    std::string types;
    // Each type is followed by a semicolon, the last one included, as lists in desktop entries end
    // with one.
    for (const FileTypeEntry& type : kFileTypes) types += std::string(type.mimeType) + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kinemora\n"
           "GenericName=3D Titling\n"
           "Comment=Make 3D titles and logos for video\n"
           "Exec=" +
           execProgram(modulePath) +
           " %f\n"
           "Icon=kinemora\n"
           "Terminal=false\n"
           "Categories=Graphics;3DGraphics;\n"
           "MimeType=" +
           types + "\n";
}

namespace {

std::string iconText(int index, const std::string& label) {
    // An index outside 0 to 7 falls back to the program's colour.
    const char* colour = kIconColours[index >= 0 && index < 8 ? index : 0];
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
           "  <rect x=\"4\" y=\"4\" width=\"40\" height=\"40\" rx=\"6\" fill=\"" +
           std::string(colour) +
           "\"/>\n"
           "  <text x=\"24\" y=\"30\" font-family=\"sans-serif\" font-size=\"13\" font-weight=\"bold\" "
           "fill=\"#ffffff\" text-anchor=\"middle\">" +
           label +
           "</text>\n"
           "</svg>\n";
}

} // namespace

std::string fileTypeIconText(const FileTypeEntry& type) {
    // Skips the dot, so ".ova" gives the label "OVA".
    std::string label = type.extension + 1;
    // Only a to z are changed, by plain arithmetic that does not depend on the locale: 'o' is 111,
    // less 32 gives 79, 'O'.
    for (char& c : label) c = static_cast<char>(c - ('a' <= c && c <= 'z' ? 'a' - 'A' : 0));
    return iconText(type.iconIndex, label);
}

// True only when the icon was written now; an icon that was already up to date gives false.
bool registerFileType(const std::string& dataHome, const FileTypeEntry& type) {
    const std::string path = dataHome + kIconFolder + mimeIconName(type.mimeType) + ".svg";
    return writeDesktopFileWhenStale(path, fileTypeIconText(type)) == 1;
}

// Returns the number of files written, 0 when everything was current, or -1 without a data folder
// or after a failed write.
int registerFileTypes(const std::string& modulePath, const std::string& dataHome) {
    if (dataHome.empty()) return -1;
    int written = 0;
    bool failed = false;
    // A failure is remembered without stopping, so the remaining files are still tried.
    auto count = [&](int result) {
        if (result > 0) ++written;
        failed = failed || result < 0;
    };
    count(writeDesktopFileWhenStale(dataHome + kPackagePath, mimePackageText()));
    count(writeDesktopFileWhenStale(dataHome + kDesktopPath, desktopEntryText(modulePath)));
    count(writeDesktopFileWhenStale(dataHome + kProgramIconPath, iconText(0, "K")));
    // The icons come back as true or false, so they add to the number written but not to the
    // failures.
    for (const FileTypeEntry& type : kFileTypes) count(registerFileType(dataHome, type) ? 1 : 0);
    std::error_code error;
    // The databases are refreshed even when no file changed if the probe is missing, which covers
    // an earlier refresh that left no entry. An error in the check counts as missing.
    if (written > 0 || !fs::exists(dataHome + kDatabaseProbe, error)) refreshDesktopDatabases(dataHome);
    return failed ? -1 : written;
}
