#pragma once

#include "extrude/AIProfileEntry.h"
#include "foundation/FilePath.h"
#include "foundation/RGBAColor.h"
#include "text/AIFileInput.h"

#include <memory>
#include <string>
#include <vector>

class CompositeCurve2;
class ProfileI;
class SceneX;

// How AIParser::parse groups the paths it reads into profiles, named at the call: parser.parse({.byLayer = true}).
struct AIParseOptions {
    // One profile per visible layer.
    bool byLayer = false;
    // Only the layer of this name (and so by layer); null for every layer.
    const char* layerName = nullptr;
    // Every path into one profile (the layer name is then not looked at).
    bool singleProfile = false;
    // Each path its own profile, even inside groups.
    bool ignoreGroups = false;
};

// Reads the vector paths of an Illustrator file, PostScript-based or PDF-based, into outline profiles of a
// scene: one ProfileI per top-level path, group or compound path (or per layer), with its fill and stroke
// colours and a table of the file's distinct colours. Only path geometry, paint kinds, colours, groups,
// compound paths and layers are taken; every other operator is ignored. A file that cannot be read, or whose
// data is damaged on the way, adds nothing to the scene and leaves a message.
class AIParser {
public:
    enum Status { kRead = 0, kCannotOpen = 1, kCannotRead = 2 };

    explicit AIParser(SceneX* scene);
    virtual ~AIParser();
    AIParser(const AIParser&) = delete;
    AIParser& operator=(const AIParser&) = delete;

    void setSourceFile(const char* path);
    bool parse(const AIParseOptions& options = {});

    int status() const { return status_; }
    int detailStatus() const { return 0; }
    // Why parse failed, or what was cut or skipped while reading (empty when nothing was).
    const std::string& message() const { return message_; }
    const std::vector<AIProfileEntry>& entries() const { return entries_; }
    void releaseEntries() { entries_.clear(); }
    const std::vector<AIColorEntry>& colorTable() const { return colors_; }
    AIColorEntry& colorEntry(const RGBAColor& color);

    // Line kinds of classifyComment.
    enum LineKind {
        kNote = 0,
        kBeginLayer = 1,
        kEndLayer = 2,
        kPageEnd = 3,
        kBeginCrops = 21,
        kEndCrops = 22,
        kOther = 29
    };
    int classifyComment(const char* line);
    void parseOperatorLine(const char* line);
    // Octal escapes (never a NUL byte), escaped characters, double quotes made single; the result fits size.
    static void unescapeString(const char* text, char* out, int size);

private:
    struct Scope {
        bool fillAndStroke = false;
        bool fill = false;
    };
    struct Paint {
        RGBAColor color{0.9f, 0.9f, 0.9f, 1.0f};
        bool set = false;
    };

    void reset();
    bool readContents();
    void discardResults();
    void addWarning(const char* text);

    // Objects and profiles.
    void newProfile();
    void finishObject(int kind, bool forced);
    void finishProfile(int kind);
    int scopeKind(const Scope& scope) const;
    void dropCurrentEntry();

    // Paths.
    void ensurePath();
    void setCurrentPoint(float x, float y);
    void newSegment(int type);
    void endSegment();
    void lineTo(float x, float y);
    void curveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void closePath();
    void endPath(bool kept);
    void paintPath(bool close, int kind);
    void unpaintedPath(bool close);
    void beginGroup(bool compound);
    void endGroup(bool compound);
    void closeGroup(int kind);
    void setColor(Paint& paint, float r, float g, float b);
    void readLayerName(const char* line);

    SceneX* scene_;
    FilePath source_;
    AIFileInput input_;
    int status_ = kRead;
    std::string message_;

    bool byLayer_ = false;
    bool singleProfile_ = false;
    bool ignoreGroups_ = false;
    bool namesAfterLayers_ = false;
    char wantedLayer_[256] = {};
    bool wantedLayerSet_ = false;
    int inputCounter_ = 1;
    int objectCounter_ = 1;
    int groupCounter_ = 1;

    int entry_ = -1;
    ProfileI* profile_ = nullptr;
    std::unique_ptr<CompositeCurve2> path_;
    int segment_ = -1;
    float currentX_ = 0, currentY_ = 0;
    bool startPending_ = false;
    bool hasCurrentPoint_ = false;
    bool ignorePath_ = false;

    char layerName_[AIProfileEntry::kNameSize] = {};
    bool skip_ = false;
    bool layerNameSeen_ = false;
    bool movetoBeforeLayer_ = false;
    bool clipGroup_ = false;
    bool cropMarks_ = false;
    int groupDepth_ = 0;
    int groupPaths_ = 0;
    Scope objectScope_, layerScope_, fileScope_;
    Paint fill_, stroke_;

    std::vector<AIProfileEntry> entries_;
    std::vector<AIColorEntry> colors_;
    std::vector<ProfileI*> created_;
    int shortOperatorLines_ = 0;
};
