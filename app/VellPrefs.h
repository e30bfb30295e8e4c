#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FolderMenu.h"
#include "app/UpdateCheck.h"
#include "document/ProjectSettings.h"
#include "foundation/CommandEnabler.h"

class SceneMember;
class SceneX;
class TextAttr;

// The settings of the preferences record with their defaults: the program's one record, which the scene manager
// reads from the "Prefs" file and writes back.
using PrefsSettings = DocumentPreferences;

// The user's preferences record: the settings, the recent projects and the font favourites that the "Prefs"
// file keeps, and the profile libraries of bevel and edge styles the object panel offers.
class VellPrefs : public CommandEnabler {
public:
    static constexpr int kMostRecentProjects = 10;
    // Where the libraries live; empty folders are the user's own (tests point them elsewhere).
    struct Folders {
        // Holds "Orvalis User-Drawn Bevels".
        std::string userData;
        // The documents library folder: "Custom Edges" and "Animator Presets" are inside.
        std::string documentsLibrary;
        // The factory copies shipped beside the program; a user without a "Custom Edges" folder gets theirs.
        std::string factory;
    };

    VellPrefs();
    explicit VellPrefs(Folders folders);
    ~VellPrefs() override;
    VellPrefs(const VellPrefs&) = delete;
    VellPrefs& operator=(const VellPrefs&) = delete;

    PrefsSettings& settings() { return *settings_; }
    // The program keeps one preference record, the scene manager's: from here on the settings and the recent
    // projects are that record's.
    void shareSettings(PrefsSettings& record) { settings_ = &record; }
    const Folders& folders() const { return folders_; }

    // Recent projects, most recent first. Adding (while the file is read) stops at 10; promoting moves or puts a
    // path at the front and keeps 9. Paths are compared byte for byte.
    void addRecentProject(const std::string& path);
    void promoteRecentProject(const std::string& path);
    void removeRecentProject(int index);
    void clearRecentProjects() { settings_->recentProjects.clear(); }
    int recentProjectCount() const { return static_cast<int>(settings_->recentProjects.size()); }
    std::string recentProject(int index) const {
        return settings_->recentProjects[static_cast<std::size_t>(index)].text();
    }

    // Font favourites, known by their display names.
    int fontFavoriteCount() const { return static_cast<int>(fontFavorites_.size()); }
    TextAttr* fontFavorite(int index) const;
    void clearFontFavorites();
    bool hasFontFavorite(const char* displayName) const;
    int indexOfFontFavorite(const TextAttr& attr) const;
    TextAttr* appendFontFavorite(const TextAttr& attr);
    int setFontFavorite(const char* displayName, const TextAttr& attr);
    void removeFontFavorite(int index);

    // Builds the preview scenes, then loads the custom edges and the user-drawn bevels; throws std::bad_alloc
    // when a preview scene cannot be built.
    void loadBuiltinScenes();
    SceneX* renderBallsScene() const { return renderBalls_.get(); }
    SceneX* directionScene() const { return direction_.get(); }
    SceneX* objectStyleScene() const { return objectStyleScene_.get(); }
    // The libraries: the custom edges read from the "Custom Edges" folder and the user-drawn bevels of their file.
    bool loadCustomEdges();
    void importCustomEdgeFile(const char* path);
    SceneMember* findCustomEdge(const char* label) const;
    SceneX* customEdges() const { return customEdges_.get(); }
    SceneX* userDrawnBevels() const { return userDrawnBevels_.get(); }
    // Writes the bevel file, also for an empty library (a deleted last bevel must not come back); 0 or -1.
    int saveUserDrawnBevels();
    // Replaces the bevel library by the file's; 0, -1 when the file cannot be opened, or the reader's error.
    int loadUserDrawnBevels();
    std::string userDrawnBevelsPath() const;
    // The path of a preset file of a category under "Animator Presets".
    std::string animationPresetPath(const char* category, const char* fileName) const;
    // Lists one preset category into the menu and the lists (folders created when missing).
    bool listPresetFolder(const char* category, std::vector<std::string>* names, FolderMenuSink* menu, int firstCommand,
                          std::vector<std::string>* paths) const;

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "VellPrefs"; }

private:
    Folders folders_;
    std::unique_ptr<SceneX> customEdges_;
    std::unique_ptr<SceneX> userDrawnBevels_;
    std::unique_ptr<SceneX> renderBalls_;
    std::unique_ptr<SceneX> direction_;
    std::unique_ptr<SceneX> objectStyleScene_;
    std::vector<std::unique_ptr<TextAttr>> fontFavorites_;
    // The record of its own until the program shares its one record.
    PrefsSettings ownSettings_;
    PrefsSettings* settings_ = &ownSettings_;
};
