// VellPrefs: the preferences record's lists of recent projects and font favourites.
#include "app/VellPrefs.h"

#include "foundation/LibraryFolders.h"
#include "platform/sys/XdgFolders.h"
#include "scene/SceneX.h"
#include "text/TextAttr.h"

#include <algorithm>
#include <cstring>

namespace {

// The user's own libraries (drawn bevels, custom edges, animation presets) live in the program's data folder.
VellPrefs::Folders usersFolders() {
    std::string data;
    // Without a user data folder all three folder strings stay empty, and the constructor still
    // runs with them.
    if (!userDataHome(data)) return {};
    const std::string folder = data + "/kinemora";
    FilePath factory;
    supportFilePath(factory, nullptr);
    // One folder serves both as the user data folder and as the documents library; the factory
    // path is separate.
    return {folder, folder, factory.text()};
}

// Favourites keep no alignment, so a favourite matches whatever alignment the text asking has.
bool sameLookApartFromAlignment(const TextAttr& a, const TextAttr& b) {
    // Every measure must be exactly equal, with no tolerance, and font names are compared byte for
    // byte. The display name is not compared, so two favourites with different names can have the
    // same look.
    return std::strcmp(a.fontName(), b.fontName()) == 0 && a.size == b.size && a.leading == b.leading &&
           a.spacing == b.spacing && a.widthScale == b.widthScale && a.heightScale == b.heightScale &&
           a.baseShift == b.baseShift && a.kerning == b.kerning;
}

} // namespace

VellPrefs::VellPrefs() : VellPrefs(usersFolders()) {}

// The bevel library exists from construction on, while the other scene pointers stay null until
// they are loaded.
VellPrefs::VellPrefs(Folders folders)
    : folders_(std::move(folders)), userDrawnBevels_(std::make_unique<SceneX>("UserDrawnBevelsStyles")) {}

// Defined here because the header only forward-declares SceneX and TextAttr, and their unique_ptr
// members need the complete types to delete them.
VellPrefs::~VellPrefs() = default;

namespace {

FilePath recentEntry(const std::string& path) {
    FilePath entry;
    entry.setNormalized(path.c_str());
    return entry;
}

} // namespace

void VellPrefs::addRecentProject(const std::string& path) {
    // Appending keeps the order in which the paths arrive. An eleventh path is dropped silently,
    // and duplicates are not looked for.
    if (recentProjectCount() < kMostRecentProjects) settings_->recentProjects.push_back(recentEntry(path));
}

void VellPrefs::promoteRecentProject(const std::string& path) {
    std::vector<FilePath>& recent = settings_->recentProjects;
    auto found =
        std::find_if(recent.begin(), recent.end(), [&path](const FilePath& entry) { return path == entry.text(); });
    if (found != recent.end()) recent.erase(found);
    // Inserting comes after erasing the old entry, so a known path moves instead of appearing
    // twice. A new path put before 10 entries makes 11, which the next step cuts to 9; put before
    // 8 it makes 9 and nothing is cut.
    recent.insert(recent.begin(), recentEntry(path));
    // A promoted list keeps one place fewer than a read one.
    if (recentProjectCount() >= kMostRecentProjects) recent.resize(kMostRecentProjects - 1);
}

void VellPrefs::removeRecentProject(int index) {
    std::vector<FilePath>& recent = settings_->recentProjects;
    if (index >= 0 && index < recentProjectCount()) recent.erase(recent.begin() + index);
}

// The record keeps ownership. The pointer survives later appends, because the vector holds
// pointers to the favourites, but not the removal of that favourite.
TextAttr* VellPrefs::fontFavorite(int index) const {
    return index >= 0 && index < fontFavoriteCount() ? fontFavorites_[static_cast<std::size_t>(index)].get() : nullptr;
}

void VellPrefs::clearFontFavorites() {
    fontFavorites_.clear();
}

bool VellPrefs::hasFontFavorite(const char* displayName) const {
    return std::any_of(fontFavorites_.begin(), fontFavorites_.end(), [displayName](const auto& favorite) {
        return std::strcmp(favorite->displayName(), displayName) == 0;
    });
}

int VellPrefs::indexOfFontFavorite(const TextAttr& attr) const {
    for (int i = 0; i < fontFavoriteCount(); ++i) {
        if (sameLookApartFromAlignment(*fontFavorites_[static_cast<std::size_t>(i)], attr)) return i;
    }
    return -1;
}

TextAttr* VellPrefs::appendFontFavorite(const TextAttr& attr) {
    auto favorite = std::make_unique<TextAttr>();
    favorite->assign(attr);
    // Set after the assign, so the alignment of the source text never stays in the favourite.
    favorite->alignment = -1;
    fontFavorites_.push_back(std::move(favorite));
    return fontFavorites_.back().get();
}

// A favourite with this name is overwritten in place and keeps its index; otherwise a new one goes
// to the end. The name is set after the assign, so the entry is still found under it whatever the
// assign did to the name.
int VellPrefs::setFontFavorite(const char* displayName, const TextAttr& attr) {
    for (int i = 0; i < fontFavoriteCount(); ++i) {
        TextAttr& favorite = *fontFavorites_[static_cast<std::size_t>(i)];
        if (std::strcmp(favorite.displayName(), displayName) != 0) continue;
        favorite.assign(attr);
        favorite.setDisplayName(displayName);
        favorite.alignment = -1;
        return i;
    }
    appendFontFavorite(attr)->setDisplayName(displayName);
    return fontFavoriteCount() - 1;
}

void VellPrefs::removeFontFavorite(int index) {
    // Favourites behind the removed one move down by one index; an index out of range changes
    // nothing.
    if (index >= 0 && index < fontFavoriteCount()) fontFavorites_.erase(fontFavorites_.begin() + index);
}
