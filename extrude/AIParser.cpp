// AIParser: reads the vector paths of an Illustrator file, PostScript-based or PDF-based.
#include "extrude/AIParser.h"

#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns the operator lines of Illustrator artwork into scene profiles, one line at a time. parse
// sets the options and name counters; readContents then skips the setup section and hands each
// line to classifyComment, which tracks layers and crop marks, and the lines that one does not
// recognise to parseOperatorLine, which drives the path, group, paint and layer state. That state
// stays in the members between lines, so the order of the lines decides the result. When the input
// proves damaged, even behind the page, discardResults undoes the work.
constexpr int kMaxTokens = 200;

// Splits a line at blanks and tabs; the last token is the operator. The text pointers lead into
// the struct's own storage, so a copy would still point into the source object.
struct Tokens {
    const char* text[kMaxTokens];
    int length[kMaxTokens];
    int count = 0;
    // Room for the longest line plus one terminating NUL per token.
    char storage[AIFileInput::kLineSize + kMaxTokens];

    explicit Tokens(const char* line) {
        char* out = storage;
        for (const char* p = line; *p && count < kMaxTokens;) {
            while (*p == ' ' || *p == '\t') ++p;
            if (!*p) break;
            text[count] = out;
            while (*p && *p != ' ' && *p != '\t') *out++ = *p++;
            length[count] = int(out - text[count]);
            *out++ = 0;
            ++count;
        }
    }
    // The operands are every token before the operator.
    int operandCount() const { return count > 0 ? count - 1 : 0; }
    // A missing operand reads as 0, as does one that strtof cannot convert, so callers check the
    // operand count first.
    float operand(int i) const { return i < operandCount() ? std::strtof(text[i], nullptr) : 0.0f; }
    const char* op() const { return count > 0 ? text[count - 1] : ""; }
};

bool is(const char* op, const char* name) {
    return std::strcmp(op, name) == 0;
}
bool isAny(const char* op, const char* a, const char* b) {
    return is(op, a) || is(op, b);
}

} // namespace

AIParser::AIParser(SceneX* scene) : scene_(scene) {
    reset();
}

// Defined here, where CompositeCurve2 is a complete type, as the unique_ptr member needs to delete
// it.
AIParser::~AIParser() = default;

// Puts the path, layer, group and paint state back to its start. The entries, colours and created
// profiles are not touched; discardResults clears those itself.
void AIParser::reset() {
    entry_ = -1;
    profile_ = nullptr;
    path_.reset();
    segment_ = -1;
    currentX_ = currentY_ = 0;
    startPending_ = hasCurrentPoint_ = ignorePath_ = false;
    layerName_[0] = 0;
    skip_ = layerNameSeen_ = movetoBeforeLayer_ = clipGroup_ = cropMarks_ = false;
    groupDepth_ = groupPaths_ = 0;
    objectScope_ = layerScope_ = fileScope_ = Scope();
    fill_ = stroke_ = Paint();
}

void AIParser::setSourceFile(const char* path) {
    source_.assign(path ? path : "");
    byLayer_ = false;
    namesAfterLayers_ = true;
}

void AIParser::addWarning(const char* text) {
    if (!message_.empty()) message_ += "\n";
    message_ += text;
}

bool AIParser::parse(const AIParseOptions& options) {
    byLayer_ = options.byLayer;
    singleProfile_ = options.singleProfile;
    ignoreGroups_ = options.ignoreGroups;
    message_.clear();
    // New names continue behind the highest number the scene reports: 4 makes the next one 5.
    inputCounter_ = scene_->highestNumberSuffix("Illustrator Input ") + 1;
    objectCounter_ = scene_->highestNumberSuffix("Illustrator Object ") + 1;
    groupCounter_ = scene_->highestNumberSuffix("Illustrator Group ") + 1;
    if (!options.singleProfile && options.layerName) {
        std::snprintf(wantedLayer_, sizeof wantedLayer_, "%s", options.layerName);
        wantedLayerSet_ = true;
        // Asking for one layer implies grouping by layer, even when options.byLayer is false.
        byLayer_ = true;
    }
    if (!input_.openFile(source_.text())) {
        status_ = kCannotOpen;
        message_ = "The file cannot be opened.";
        return false;
    }
    // Damage is tested apart from the result, because readContents also answers true when
    // readToEnd has met it behind the page. A message already set by readContents is kept.
    if (!readContents() || input_.damaged()) {
        status_ = kCannotRead;
        if (message_.empty()) message_ = input_.message();
        discardResults();
        return false;
    }
    if (singleProfile_) finishObject(0, true);
    status_ = kRead;
    if (input_.cutLines() > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%d lines longer than %d characters were cut.", input_.cutLines(),
                      AIFileInput::kLineSize - 1);
        addWarning(text);
    }
    if (shortOperatorLines_ > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%d operators without all their operands were skipped.", shortOperatorLines_);
        addWarning(text);
    }
    return true;
}

bool AIParser::readContents() {
    if (!input_.begin()) return false;
    // The artwork begins behind this line; more input is fetched until it is found. Without a
    // message set here, parse falls back on the input's own.
    while (input_.searchForward("%%EndSetup") < 0) {
        if (!input_.refill()) {
            if (!input_.damaged()) message_ = "The file has no \"%%EndSetup\" line.";
            return false;
        }
    }
    char line[AIFileInput::kLineSize];
    while (input_.readLine(line)) {
        const int kind = classifyComment(line);
        if (kind == kPageEnd) break;
        if (kind == kOther) parseOperatorLine(line);
    }
    // Damage behind the page still makes the data untrustworthy: the rest is read through to find it.
    input_.readToEnd();
    return true;
}

// Profiles made before the data turned out damaged are taken out of the scene again.
void AIParser::discardResults() {
    path_.reset();
    for (ProfileI* profile : created_) delete profile;
    created_.clear();
    entries_.clear();
    colors_.clear();
    // The current profile may be one of those just deleted, so the pointer to it must go too.
    reset();
}

// Compares the whole line, so a marker with anything behind it counts as kOther. Besides naming
// the kind, it updates the layer and crop mark state.
int AIParser::classifyComment(const char* line) {
    if (is(line, "%AI3_Note:") || is(line, "%%Note:")) return kNote;
    if (is(line, "%AI5_BeginLayer")) {
        // The open profile takes its kind from the ending layer's scope, so this has to come
        // before the scope is cleared.
        if (byLayer_ && profile_) finishProfile(scopeKind(layerScope_));
        layerScope_ = Scope();
        return kBeginLayer;
    }
    if (is(line, "%AI5_EndLayer--")) {
        if (byLayer_) {
            finishObject(scopeKind(layerScope_), true);
        } else {
            while (groupDepth_ > 0) closeGroup(3);
        }
        // A hidden or unwanted layer stops being skipped at its end, so the next one starts
        // visible.
        skip_ = false;
        return kEndLayer;
    }
    if (is(line, "%%PageTrailer")) return kPageEnd;
    if (is(line, "%AI3_BeginCrops")) {
        cropMarks_ = true;
        return kBeginCrops;
    }
    if (is(line, "%AI3_EndCrops")) {
        cropMarks_ = false;
        return kEndCrops;
    }
    return kOther;
}

void AIParser::parseOperatorLine(const char* line) {
    if (cropMarks_) return;
    const Tokens tokens(line);
    const char* op = tokens.op();
    const int n = tokens.operandCount();
    // Counts and refuses a line with too few operands. Extra ones are accepted and operands are
    // taken from the front: "10 20 30 l" draws to 10, 20.
    auto needs = [&](int count) {
        if (n >= count) return true;
        ++shortOperatorLines_;
        return false;
    };

    // Layer and clip operators act even in a skipped layer.
    if (isAny(op, "Ln", "ln")) return readLayerName(line);
    if (isAny(op, "Lb", "lb")) {
        // Compared as text, so just the token "0" hides the layer. An Lb line behind the layer's
        // name would also lift the skip that readLayerName sets for unwanted layers.
        if (needs(1)) skip_ = is(tokens.text[0], "0");
        return;
    }
    if (is(op, "q")) {
        clipGroup_ = true;
        return;
    }
    if (is(op, "Q")) {
        clipGroup_ = false;
        return;
    }
    if (skip_) return;

    if (is(op, "m")) {
        if (!needs(2)) return;
        setCurrentPoint(tokens.operand(0), tokens.operand(1));
        ignorePath_ = tokens.text[0][0] == '%';
        movetoBeforeLayer_ = !layerNameSeen_;
    } else if (isAny(op, "l", "L")) {
        if (needs(2)) lineTo(tokens.operand(0), tokens.operand(1));
    } else if (isAny(op, "c", "C")) {
        if (needs(6))
            curveTo(tokens.operand(0), tokens.operand(1), tokens.operand(2), tokens.operand(3), tokens.operand(4),
                    tokens.operand(5));
    } else if (isAny(op, "v", "V")) {
        // The first control point is the current point.
        if (needs(4))
            curveTo(currentX_, currentY_, tokens.operand(0), tokens.operand(1), tokens.operand(2), tokens.operand(3));
    } else if (isAny(op, "y", "Y")) {
        // The second control point is the end point.
        if (needs(4))
            curveTo(tokens.operand(0), tokens.operand(1), tokens.operand(2), tokens.operand(3), tokens.operand(2),
                    tokens.operand(3));
    } else if (is(op, "s")) {
        // For the painting operators, lower case closes the path and upper case leaves it open.
        // Kind 0 is fill and stroke, 1 fill, 2 stroke.
        paintPath(true, 2);
    } else if (is(op, "S")) {
        paintPath(false, 2);
    } else if (is(op, "f") || is(op, "F")) {
        // Noted for object, layer and file alike, since a profile may span any of these; a stroke
        // alone sets no flag.
        objectScope_.fill = layerScope_.fill = fileScope_.fill = true;
        paintPath(is(op, "f"), 1);
    } else if (is(op, "b") || is(op, "B")) {
        objectScope_.fillAndStroke = layerScope_.fillAndStroke = fileScope_.fillAndStroke = true;
        paintPath(is(op, "b"), 0);
    } else if (is(op, "n")) {
        unpaintedPath(true);
    } else if (is(op, "N") || is(op, "*")) {
        unpaintedPath(false);
    } else if (is(op, "u") || is(op, "*u")) {
        beginGroup(is(op, "*u"));
    } else if (is(op, "U") || is(op, "*U")) {
        endGroup(is(op, "*U"));
    } else if (is(op, "g") || is(op, "G")) {
        if (needs(1)) {
            const float gray = tokens.operand(0);
            setColor(is(op, "g") ? fill_ : stroke_, gray, gray, gray);
        }
    } else if (is(op, "k") || is(op, "x") || is(op, "K") || is(op, "X")) {
        if (!needs(4)) return;
        const float black = tokens.operand(3);
        // Black is added to each ink and the sum capped at 1 before inverting: cyan 0.2 with black
        // 0.3 gives red 0.5, while 0.8 with 0.5 gives 0.
        auto channel = [&](int i) { return 1.0f - std::min(1.0f, tokens.operand(i) + black); };
        setColor(isAny(op, "k", "x") ? fill_ : stroke_, channel(0), channel(1), channel(2));
    } else if (is(op, "Xa") || is(op, "Xx") || is(op, "XA") || is(op, "XX")) {
        // "r g b Xa", or the longer form whose red, green and blue are operands 4 to 6.
        const int first = tokens.count == 4 ? 0 : 4;
        // Seven operands have the indexes 0 to 6, which covers the three read from index 4.
        if (tokens.count != 4 && !needs(7)) return;
        setColor(isAny(op, "Xa", "Xx") ? fill_ : stroke_, tokens.operand(first), tokens.operand(first + 1),
                 tokens.operand(first + 2));
    }
}

void AIParser::setColor(Paint& paint, float r, float g, float b) {
    paint.color = RGBAColor{r, g, b, 1.0f};
    paint.set = true;
    // Called to enter the colour in the table, whether or not a path is painted with it later.
    colorEntry(paint.color);
}

// Finds a colour by exact comparison or appends it; with two entries present, the new one is
// "AIColor 3". The reference holds until the table next grows, as appending can move the entries.
AIColorEntry& AIParser::colorEntry(const RGBAColor& color) {
    for (AIColorEntry& entry : colors_)
        if (entry.color.r == color.r && entry.color.g == color.g && entry.color.b == color.b &&
            entry.color.a == color.a)
            return entry;
    AIColorEntry entry;
    std::snprintf(entry.name, sizeof entry.name, "AIColor %d", int(colors_.size()) + 1);
    entry.color = color;
    colors_.push_back(entry);
    return colors_.back();
}

// "(name) Ln": the text between the parentheses, the line without its first character and its last four.
void AIParser::readLayerName(const char* line) {
    char raw[AIFileInput::kLineSize] = {};
    const int length = int(std::strlen(line));
    // "(Layer 1) Ln" has 12 characters, so 7 are copied: "Layer 1". Shorter lines leave the zeroed
    // buffer empty, and the length test keeps the size from going negative.
    if (length > 5) std::memcpy(raw, line + 1, size_t(length - 5));
    char name[AIProfileEntry::kNameSize];
    unescapeString(raw, name, sizeof name);
    // Set even when not grouping by layer, because the moveto operator reads it.
    layerNameSeen_ = true;
    if (!byLayer_) return;
    std::snprintf(layerName_, sizeof layerName_, "%s", name);
    if (wantedLayerSet_ && std::strcmp(layerName_, wantedLayer_) != 0) skip_ = true;
    // Leaving here keeps skipped layers from creating a profile.
    if (skip_) return;
    if (!profile_ && !singleProfile_) newProfile();
    if (profile_ && namesAfterLayers_) profile_->setLayerName(layerName_);
}

void AIParser::unescapeString(const char* text, char* out, int size) {
    int length = 0;
    for (const char* p = text; *p && length < size - 1; ++p) {
        char c = *p;
        if (c == '\\' && p[1]) {
            if (p[1] >= '0' && p[1] <= '9' && p[2] >= '0' && p[2] <= '9' && p[3] >= '0' && p[3] <= '9') {
                // "\101" gives 64 + 0 + 1 = 65, the letter A; the mask keeps the low eight bits,
                // so "\501" (321) gives 65 as well.
                c = char(((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0')) & 0xFF);
                p += 3;
                // A NUL would end the name early, so it is dropped.
                if (c == 0) continue;
            } else {
                // Takes the character behind the backslash literally: "\(" gives "(". A backslash
                // at the very end of the text stays as it is.
                c = *++p;
            }
        }
        out[length++] = c == '"' ? '\'' : c;
    }
    out[length] = 0;
}
