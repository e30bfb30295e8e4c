// The version line of project files: the running program's line, parsing, and older releases' texts.
#include "document/VersionLine.h"

#include "foundation/LibraryFolders.h"

#include <cstdio>
#include <cstring>

namespace {

// Builds the running program's version line and splits a line into product, platform, edition and
// three numbers. Lines of older releases are looked up whole in a fixed table; others are cut at
// their parentheses. The result is reset first, so parts a line lacks keep the defaults of
// VersionFields. The value parseVersionLine returns tells the older format from the rest, not
// success from failure.
constexpr const char* kPlatformWord = "Linux";
// Follows the pointer size of the build: 8 bytes give "64-Bit".
constexpr const char* kEditionWord = sizeof(void*) == 8 ? "64-Bit" : "32-Bit";
// The word every older release's fixed text begins with.
constexpr const char* kOlderProductWord = "Vellumor";
constexpr const char* kOlderProduct = "3D Vellumor";

struct OlderVersionText {
    const char* text;
    const char* productSuffix;
    const char* platform;
    int major;
    int minor;
};

// Texts are compared whole, so even one trailing character in a line prevents a match.
constexpr OlderVersionText kOlderTexts[] = {
    {"Vellumor Version 1.0", "", "Unknown", 1, 0},
    {"Vellumor AfterEffects Mac Version 2.0", " Classic", "Mac", 2, 0},
    {"Vellumor AfterEffects Mac Version 2.1", " Classic", "Mac", 2, 1},
    {"Vellumor Mac Scene Format 2.5", " Classic", "Mac", 2, 5},
    {"Vellumor Mac Scene Format 3.0", " Classic", "Mac", 3, 0},
    {"Vellumor Mac Scene Format 4.0", " Classic", "Mac", 4, 0},
    {"Vellumor Mac-Pro Scene Format 3.0", " PRO", "Mac", 3, 0},
    {"Vellumor Mac-Pro Scene Format 4.0", " PRO", "Mac", 4, 0},
    {"Vellumor AfterEffects WIN32 Version 2.0", " Classic", "Win", 2, 0},
    {"Vellumor AfterEffects WIN32 Version 2.1", " Classic", "Win", 2, 1},
    {"Vellumor WIN32 Scene Format 2.5", " Classic", "Win", 2, 5},
    {"Vellumor WIN32 Scene Format 3.0", " Classic", "Win", 3, 0},
    {"Vellumor WIN32 Scene Format 4.0", " Classic", "Win", 4, 0},
    {"Vellumor WIN32-Pro Scene Format 3.0", " PRO", "Win", 3, 0},
    {"Vellumor WIN32-Pro Scene Format 4.0", " PRO", "Win", 4, 0},
};

bool isOlderFormat(const char* line) {
    size_t wordLength = std::strlen(kOlderProductWord);
    if (std::strncmp(line, kOlderProductWord, wordLength) != 0) return false;
    // The character between the word and the marker is not looked at, but both must be inside the line.
    if (line[wordLength] == '\0') return false;
    // In "Vellumor Mac Scene Format 2.5" the word fills positions 0 to 7, the blank is at 8 and
    // the marker M at 9. The four letters begin AfterEffects, Mac, Version and WIN32. If the line
    // ends at 9, the terminator matches none of them.
    char marker = line[wordLength + 1];
    return marker == 'A' || marker == 'M' || marker == 'V' || marker == 'W';
}

} // namespace

VersionFields runningVersionFields() {
    VersionFields fields;
    fields.product = kRunningProductName;
    fields.platform = kPlatformWord;
    fields.edition = kEditionWord;
    fields.major = kMajorVersion;
    fields.minor = kMinorVersion;
    fields.third = 0;
    return fields;
}

std::string buildVersionLine() {
    VersionFields fields = runningVersionFields();
    char line[256];
    // parseVersionLine relies on this layout: one blank before the parenthesis, and a blank and a
    // "v" after it.
    std::snprintf(line, sizeof line, "%s (%s %s) v%d.%d.%d", fields.product.c_str(), fields.platform.c_str(),
                  fields.edition.c_str(), fields.major, fields.minor, fields.third);
    return line;
}

// "Vellumor Mac Scene Format 2.5" gives product "3D Vellumor Classic", platform "Mac" and version
// 2.5. A text that is not in the table leaves the defaults.
void recognizeOlderVersionLine(const char* line, VersionFields& fields) {
    fields = VersionFields();
    for (const OlderVersionText& older : kOlderTexts) {
        if (std::strcmp(line, older.text) != 0) continue;
        fields.product = std::string(kOlderProduct) + older.productSuffix;
        fields.platform = older.platform;
        fields.edition = "32-Bit";
        fields.major = older.major;
        fields.minor = older.minor;
        return;
    }
}

bool parseVersionLine(const char* line, VersionFields& fields) {
    fields = VersionFields();
    if (line == nullptr) return false;
    // Tested first, as the older texts have no parentheses to cut at. True is returned even when
    // the table does not hold the text.
    if (isOlderFormat(line)) {
        recognizeOlderVersionLine(line, fields);
        return true;
    }
    const char* open = std::strchr(line, '(');
    const char* close = std::strchr(line, ')');
    // The blank before the parenthesis is not part of the product; a '(' in first place leaves it empty.
    if (open != nullptr && open > line) fields.product.assign(line, open - line - 1);
    // The product found so far is kept even though the rest is missing.
    if (close == nullptr) return false;
    if (open != nullptr && open < close) {
        std::string inside(open + 1, close - open - 1);
        // The first blank divides the two words, so any further blanks stay in the edition.
        // Without a blank both keep their defaults.
        size_t blank = inside.find(' ');
        if (blank != std::string::npos) {
            fields.platform = inside.substr(0, blank);
            fields.edition = inside.substr(blank + 1);
        }
    }
    // The numbers start after ") v"; a line that ends sooner has none.
    const char* numbers = close + 1;
    // Steps over the blank and the "v", stopping at the end of the line. For " v2.5" sscanf then
    // fills major and minor and leaves third alone.
    for (int skip = 0; skip < 2 && *numbers != '\0'; ++skip) ++numbers;
    if (*numbers != '\0') std::sscanf(numbers, "%d.%d.%d", &fields.major, &fields.minor, &fields.third);
    return false;
}
