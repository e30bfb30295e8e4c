// The profiles and result entries of the Illustrator reader: when a profile starts, what its object is called
// and how it is finished.
#include "extrude/AIParser.h"

#include "extrude/ProfileI.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
const char kDoNotKeep[] = "AIPARSER_donotkeep";
}

int AIParser::scopeKind(const Scope& scope) const {
    return scope.fillAndStroke ? 0 : scope.fill ? 1 : 2;
}

void AIParser::newProfile() {
    if (profile_) finishProfile(scopeKind(objectScope_));
    char name[AIProfileEntry::kNameSize];
    std::snprintf(name, sizeof name, "Illustrator Input %d", inputCounter_++);
    auto* profile = new ProfileI(scene_, name);
    created_.push_back(profile);
    profile->setFilePath(source_.text());
    if (byLayer_) profile->setLayerName(layerName_);
    AIProfileEntry entry;
    entry.profile = profile;
    std::snprintf(entry.name, sizeof entry.name, "%s", profile->name());
    entries_.push_back(entry);
    entry_ = int(entries_.size()) - 1;
    profile_ = profile;
}

void AIParser::finishObject(int kind, bool forced) {
    if ((!forced && byLayer_) || skip_ || groupDepth_ > 0 || !profile_) return;
    // Room for a layer name of the longest kind with a digit and a unique-name suffix after it.
    char name[AIProfileEntry::kNameSize + 16];
    bool remove = false;
    if (byLayer_) {
        if (scene_->highestNumberSuffix(layerName_) > 0)
            std::snprintf(name, sizeof name, "%s1", layerName_);
        else
            std::snprintf(name, sizeof name, "%s", layerName_);
    } else if (kind == 3) {
        if (groupPaths_ > 0) {
            std::snprintf(name, sizeof name, "Illustrator Group %d", groupCounter_++);
        } else {
            std::snprintf(name, sizeof name, "%s1", kDoNotKeep);
            remove = true;
        }
    } else {
        std::snprintf(name, sizeof name, "Illustrator Object %d", objectCounter_++);
    }
    if (scene_->findMember(name)) scene_->makeUniqueName(name);
    if (singleProfile_) {
        // The caller takes the one outline as it is; its paths still need their handles and ends settled.
        if (forced) finishProfile(kind <= 2 ? kind : scopeKind(objectScope_));
        return;
    }
    char* entryName = entries_[size_t(entry_)].name;
    const size_t length = std::min(std::strlen(name), size_t(AIProfileEntry::kNameSize - 1));
    std::memcpy(entryName, name, length);
    entryName[length] = 0;
    if (remove) {
        dropCurrentEntry();
        return;
    }
    finishProfile(kind <= 2 ? kind : scopeKind(objectScope_));
}

void AIParser::finishProfile(int kind) {
    if (entry_ >= 0) {
        AIProfileEntry& entry = entries_[size_t(entry_)];
        entry.noFill = fill_.set ? 0 : 1;
        entry.fill = fill_.color;
        entry.noStroke = stroke_.set ? 0 : 1;
        entry.stroke = stroke_.color;
        entry.paintMode = kind == 0 ? 2 : kind == 1 ? 1 : 0;
    }
    fill_.set = stroke_.set = false;
    if (profile_) {
        InputProfile2& outline = profile_->outline();
        outline.normalizeHandles();
        profile_->snapEnds();
        profile_->profilePort().markDirty();
    }
    profile_ = nullptr;
    entry_ = -1;
    path_.reset();
    segment_ = -1;
}

// An entry that ends up with nothing to show: its profile, which no object will use, leaves the scene too.
void AIParser::dropCurrentEntry() {
    if (entry_ >= 0) entries_.erase(entries_.begin() + entry_);
    if (profile_) {
        created_.erase(std::remove(created_.begin(), created_.end(), profile_), created_.end());
        delete profile_;
    }
    profile_ = nullptr;
    entry_ = -1;
    path_.reset();
    segment_ = -1;
    fill_.set = stroke_.set = false;
}
