// VellPrefs' keyword text: the "Prefs" file's settings, recent projects, favourites and the reading of them.
#include "app/VellPrefs.h"

#include "foundation/CommandIO.h"
#include "foundation/FilePath.h"
#include "foundation/NameTable.h"
#include "text/TextAttr.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

// The handlers below are registered only in VellPrefs' own keyword table, so the object they
// receive is taken as a VellPrefs by an unchecked static_cast. Registering one of them in another
// class's table would make this cast undefined.
PrefsSettings& settingsOf(CommandEnabler* object) {
    return static_cast<VellPrefs*>(object)->settings();
}

// One whole integer token; false when the token is none (it is consumed all the same).
bool readInteger(CommandIO* io, int32_t& value) {
    // The whole token has to be a number: from_chars must succeed and stop exactly at the
    // terminator. "12" gives 12; "12px" stops after two characters and is refused, as are an empty
    // token, a number beyond 32 bits and a leading plus sign. After a refusal value may still hold
    // the parsed part, so callers use it only when the result is true.
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) return false;
    const char* end = token + std::strlen(token);
    const auto [stop, error] = std::from_chars(token, end, value);
    return error == std::errc() && stop == end && stop != token;
}

// A value that cannot be read keeps its default, is noted, and the read goes on.
int unread(CommandIO* io, const char* keyword) {
    io->noteUnreadValue(keyword);
    return 0;
}

// The setting is a template argument, which makes each instantiation a plain function that can be
// registered as a handler without any captured state. The field is assigned only after the token
// has been read in full, so a bad value leaves the earlier one in place.
template <int PrefsSettings::*Field>
int readIntegerField(CommandIO* io, CommandEnabler* object) {
    int32_t value = 0;
    if (!readInteger(io, value)) return unread(io, "integer setting");
    settingsOf(object).*Field = value;
    return 0;
}

template <bool PrefsSettings::*Field>
int readSwitchField(CommandIO* io, CommandEnabler* object) {
    // The switch is read into an int, as readSwitch takes one, and any non-zero result becomes
    // true.
    int value = 0;
    if (io->readSwitch(&value) != 0) return unread(io, "switch setting");
    settingsOf(object).*Field = value != 0;
    return 0;
}

template <double PrefsSettings::*Field>
int readDoubleField(CommandIO* io, CommandEnabler* object) {
    // The number goes through a local, so that a failed read cannot leave a half-written value in
    // the settings.
    double value = 0;
    if (io->readDouble(&value) != 0) return unread(io, "number setting");
    settingsOf(object).*Field = value;
    return 0;
}

// Switches that every run keeps on whatever the file says: the value is read and dropped.
template <bool PrefsSettings::*Field>
int readAlwaysOn(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    // The result of the read is ignored on purpose: the switch ends up true even when its value is
    // missing or malformed.
    io->readToken(token, sizeof token);
    settingsOf(object).*Field = true;
    return 0;
}

int readDuplicationOffset(CommandIO* io, CommandEnabler* object) {
    // The three numbers are collected first and stored together. If the line holds "1 2" and the
    // third read fails, the earlier offset stays whole instead of mixing two new components with
    // an old one.
    double offset[3];
    for (double& value : offset) {
        if (io->readDouble(&value) != 0) return unread(io, "DuplicationOffset");
    }
    settingsOf(object).duplicationOffset = {offset[0], offset[1], offset[2]};
    return 0;
}

int readGroundPlane(CommandIO* io, CommandEnabler* object) {
    int on = 0;
    int32_t offset = 0;
    // The order of the two reads is the order in which writeBody puts them on the line, switch
    // first, then offset. Neither setting is touched unless both could be read.
    if (io->readSwitch(&on) != 0 || !readInteger(io, offset)) return unread(io, "GroundPlane");
    settingsOf(object).groundPlaneOn = on != 0;
    settingsOf(object).groundPlaneValue = offset;
    return 0;
}

int readLastUpdateCheck(CommandIO* io, CommandEnabler* object) {
    UpdateCheckDate date;
    // Year, month and day are read in the order writeBody writes them, into a local date that
    // replaces the stored one only when all three are integers. A partly read date never reaches
    // the settings.
    if (!readInteger(io, date.year) || !readInteger(io, date.month) || !readInteger(io, date.day)) {
        return unread(io, "LastUpdateCheck");
    }
    settingsOf(object).lastUpdateCheck = date;
    return 0;
}

// A quoted text of up to a path's length; false when it cannot be read.
bool readLongText(CommandIO* io, std::string& text) {
    // The string is first stretched to FilePath::size so that readToken can write straight into
    // its storage, and then cut back at the terminator. After a failure it still has the stretched
    // length, so callers must not use the text when the result is false.
    text.assign(FilePath::size, '\0');
    if (io->readToken(text.data(), FilePath::size) != 0) return false;
    text.resize(std::strlen(text.c_str()));
    return true;
}

// Makes a text fit for a quoted value. The buffer leaves room for every character to be doubled:
// five characters get twelve bytes, ten for the worst case and two spare. It starts out filled
// with zeros, so the copied text is already terminated when escapeQuotes works on it in place, and
// the final c_str() drops the unused tail.
std::string quoted(const std::string& text) {
    std::string escaped(text.size() * 2 + 2, '\0');
    std::memcpy(escaped.data(), text.c_str(), text.size());
    CommandEnabler::escapeQuotes(escaped.data(), static_cast<int>(escaped.size()), FilePath::maxLength);
    return "\"" + std::string(escaped.c_str()) + "\"";
}

// The list has no keyword of its own: each line carries one path and is handed to
// addRecentProject, so the recent projects build up in the order of the lines in the file.
int readRecentProject(CommandIO* io, CommandEnabler* object) {
    std::string path;
    if (!readLongText(io, path)) return unread(io, "RecentProject");
    static_cast<VellPrefs*>(object)->addRecentProject(path);
    return 0;
}

int readUpdateCheckUrl(CommandIO* io, CommandEnabler* object) {
    std::string url;
    if (!readLongText(io, url)) return unread(io, "UpdateCheckURL");
    settingsOf(object).updateCheckUrl = url;
    return 0;
}

int readOnlineDocsUrl(CommandIO* io, CommandEnabler* object) {
    std::string url;
    if (!readLongText(io, url)) return unread(io, "OnlineDocsURL");
    settingsOf(object).onlineDocsUrl = url;
    return 0;
}

// Opens the block of a favourite font. A default TextAttr is appended to the favourites first, and
// the appended object is then pushed as the one being read. Unlike a bad setting, an unreadable
// class name or any class but TextAttr fails with -1 instead of being noted and passed over.
int readBegin(CommandIO* io, CommandEnabler* object) {
    char className[64];
    if (io->readToken(className, sizeof className) != 0 || std::strcmp(className, "TextAttr") != 0) return -1;
    io->pushObject(static_cast<VellPrefs*>(object)->appendFontFavorite(TextAttr()));
    return 0;
}

// Read only so that files of other builds load; never written.
int readAndDrop(CommandIO* io, CommandEnabler*) {
    // Exactly one token is consumed, so this handler suits only keywords with a single value; a
    // second value would be left to be taken for the next keyword.
    char token[CommandIO::tokenSize];
    io->readToken(token, sizeof token);
    return 0;
}

// The spelling here has to agree with writeBody, which writes the same keywords. A setting that
// should survive a save needs both an entry here and a line there; some keywords, such as
// MaxBounces, are accepted on reading but not written by writeBody.
void fillPrefsKeywords(NameTable& table) {
    const auto add = [&table](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    add("DefaultGroup", readIntegerField<&PrefsSettings::defaultGroup>);
    add("ShadowQuality", readIntegerField<&PrefsSettings::shadowQuality>);
    add("DuplicationOffset", readDuplicationOffset);
    add("GroundPlane", readGroundPlane);
    add("NumberUndos", readIntegerField<&PrefsSettings::numberUndos>);
    add("AdvancedGLLighting", readSwitchField<&PrefsSettings::advancedGLLighting>);
    add("HighQualityGLTextures", readAlwaysOn<&PrefsSettings::highQualityGLTextures>);
    add("HideGLRenderWindows", readAlwaysOn<&PrefsSettings::hideGLRenderWindows>);
    add("ShowTexturesECW", readSwitchField<&PrefsSettings::showTexturesECW>);
    add("ShowTexturesComp", readSwitchField<&PrefsSettings::showTexturesComp>);
    add("ShowTexturesSetup", readSwitchField<&PrefsSettings::showTexturesSetup>);
    add("RealtimeSliders", readSwitchField<&PrefsSettings::realtimeSliders>);
    add("HardShadingAngle", readDoubleField<&PrefsSettings::hardShadingAngle>);
    add("RetainTexturesBetweenRenders", readSwitchField<&PrefsSettings::retainTexturesBetweenRenders>);
    add("SaveMode", readSwitchField<&PrefsSettings::saveMode>);
    add("AlertUsersOfOffscreenWindows", readSwitchField<&PrefsSettings::alertUsersOfOffscreenWindows>);
    add("DoIAlertAboutTweaks", readSwitchField<&PrefsSettings::alertAboutTweaks>);
    // The web-update mention is the program's to decide: the file's value is dropped.
    add("DoIMentionWebUpdates", readAndDrop);
    add("ShowToolTips", readSwitchField<&PrefsSettings::showToolTips>);
    add("ShowNativeFonts", readSwitchField<&PrefsSettings::showNativeFonts>);
    add("ShaderTextureWidth", readIntegerField<&PrefsSettings::shaderTextureWidth>);
    add("ShaderTextureHeight", readIntegerField<&PrefsSettings::shaderTextureHeight>);
    add("MaxBounces", readIntegerField<&PrefsSettings::maxBounces>);
    add("MaxShadowBounces", readIntegerField<&PrefsSettings::maxShadowBounces>);
    add("LastUpdateCheck", readLastUpdateCheck);
    add("UpdateCheckURL", readUpdateCheckUrl);
    add("OnlineDocsURL", readOnlineDocsUrl);
    add("RecentProject", readRecentProject);
    add("begin", readBegin);
    add("end", &CommandEnabler::handleEnd);
}

} // namespace

NameTable* VellPrefs::keywordTable() {
    // The static local is constructed on the first call and then shared by all VellPrefs objects,
    // so the returned table stays valid until the program ends and must not be deleted by the
    // caller.
    static KeywordTable keywords(fillPrefsKeywords, 61);
    return keywords.table();
}

int VellPrefs::writeBody(CommandIO* io) {
    const PrefsSettings& s = *settings_;
    // The result of each line is collected with |=, so one failed write does not stop the
    // following ones. Any non-zero result along the way turns the return value into -1.
    int failed = 0;
    failed |= io->writeFormattedLine("DefaultGroup \"%d\"\n", s.defaultGroup);
    failed |= io->writeFormattedLine("ShadowQuality \"%d\"\n", s.shadowQuality);
    // Doubles are written with six decimals, so an offset of 0.1234567 comes back as 0.123457.
    failed |= io->writeFormattedLine("DuplicationOffset %lf %lf %lf\n", s.duplicationOffset[0], s.duplicationOffset[1],
                                     s.duplicationOffset[2]);
    failed |= io->writeFormattedLine("GroundPlane %d %d\n", s.groundPlaneOn ? 1 : 0, s.groundPlaneValue);
    failed |= io->writeFormattedLine("NumberUndos %d\n", s.numberUndos);
    failed |= io->writeFormattedLine("AdvancedGLLighting %d\n", s.advancedGLLighting);
    failed |= io->writeFormattedLine("ShowTexturesSetup %d\n", s.showTexturesSetup);
    failed |= io->writeFormattedLine("RealtimeSliders %d\n", s.realtimeSliders);
    failed |= io->writeFormattedLine("HardShadingAngle \"%.6f\"\n", s.hardShadingAngle);
    failed |= io->writeFormattedLine("SaveMode %d\n", s.saveMode);
    failed |= io->writeFormattedLine("AlertUsersOfOffscreenWindows %d\n", s.alertUsersOfOffscreenWindows);
    failed |= io->writeFormattedLine("DoIAlertAboutTweaks %d\n", s.alertAboutTweaks);
    // This value is written although the reader drops it, so a change made to it in the file has
    // no effect on the next run.
    failed |= io->writeFormattedLine("DoIMentionWebUpdates %d\n", s.mentionWebUpdates);
    failed |= io->writeFormattedLine("ShowToolTips %d\n", s.showToolTips);
    failed |= io->writeFormattedLine("ShowNativeFonts %d\n", s.showNativeFonts);
    failed |= io->writeFormattedLine("ShaderTextureWidth %d\n", s.shaderTextureWidth);
    failed |= io->writeFormattedLine("ShaderTextureHeight %d\n", s.shaderTextureHeight);
    failed |= io->writeFormattedLine("LastUpdateCheck %d %d %d\n", s.lastUpdateCheck.year, s.lastUpdateCheck.month,
                                     s.lastUpdateCheck.day);
    // An empty update address is left out entirely, and a reader then keeps the value it started
    // with. The documentation address below is written even when it is empty.
    if (!s.updateCheckUrl.empty()) {
        // The string returned by quoted is a temporary that lives until the end of the full
        // expression, which is long enough for its c_str() to be used by this call.
        failed |= io->writeFormattedLine("UpdateCheckURL %s\n", quoted(s.updateCheckUrl).c_str());
    }
    failed |= io->writeFormattedLine("OnlineDocsURL %s\n", quoted(s.onlineDocsUrl).c_str());
    for (const FilePath& path : s.recentProjects) {
        failed |= io->writeFormattedLine("RecentProject %s\n", quoted(path.text()).c_str());
    }
    // The favourites follow the settings, each writing its own block, and their results count
    // towards the same failure value.
    for (const auto& favorite : fontFavorites_) failed |= favorite->writeBlock(io);
    return failed != 0 ? -1 : 0;
}
