/*
 * Gives a scene manager's keywords their handlers, static functions sharing one signature that
 * takes the command stream and the object being read. The helpers do the common work: of() turns
 * that object into the manager, the read functions fetch one value and tell whether they got it,
 * and the skip functions consume values that nothing stores. The struct has no data of its own, so
 * whatever a handler keeps has to live elsewhere.
 */
#pragma once

#include "animation/ValueReads.h"
#include "document/VellSceneManager.h"
#include "foundation/CommandIO.h"

// The scene manager's keyword handlers, one friend of the manager so that they store into its fields. A value that
// cannot be read keeps the field's value and is noted, and the read goes on.
struct SceneManagerKeywords {
    // The cast is not checked at run time: a handler may be run only on a VellSceneManager, never
    // on another CommandEnabler or on null.
    static VellSceneManager& of(CommandEnabler* object) { return *static_cast<VellSceneManager*>(object); }

    static bool readInt(CommandIO* io, const char* keyword, int* value) { return readSwitchOrNote(io, keyword, value); }
    static bool readReal(CommandIO* io, const char* keyword, double* value) {
        return readRealOrNote(io, keyword, value);
    }

    // Count is a template argument because a handler's signature has no room for it: skipReals<3>
    // is a complete handler that takes three reals off the stream and drops them.
    template <int Count>
    static int skipReals(CommandIO* io, CommandEnabler*) {
        double values[Count];
        // A handler is not told which keyword it runs for, so a fixed word stands in here.
        readRealsOrNote(io, "ignored", values, Count);
        return 0;
    }
    // Answers 0 even when the value cannot be read, as skipReals does.
    static int skipInt(CommandIO* io, CommandEnabler*) {
        int value = 0;
        readInt(io, "ignored", &value);
        return 0;
    }

    // A token of at most size - 1 bytes; a longer one is refused with a note and keeps nothing.
    static bool readText(CommandIO* io, const char* keyword, char* buffer, int size) {
        if (io->readToken(buffer, size) == 0) return true;
        // Only an overlong token is noted here; after another failure the caller learns of it from
        // the false result alone.
        if (io->tokenFault() == CommandIO::TokenFault::TooLong) io->noteUnreadValue(keyword);
        return false;
    }

    static int version(CommandIO* io, CommandEnabler* object);
    static int viewerMode(CommandIO* io, CommandEnabler* object);
    static int viewerTool(CommandIO* io, CommandEnabler* object);
    static int renderSize(CommandIO* io, CommandEnabler* object);
    static int backgroundColor(CommandIO* io, CommandEnabler* object);
    static int backgroundMedia(CommandIO* io, CommandEnabler* object);
    static int duplicationOffset(CommandIO* io, CommandEnabler* object);
    static int groundPlane(CommandIO* io, CommandEnabler* object);
    static int outerWindowPos(CommandIO* io, CommandEnabler* object);
    static int outerWindowSize(CommandIO* io, CommandEnabler* object);
    static int innerWindowState(CommandIO* io, CommandEnabler* object);
    static int textDialogPos(CommandIO* io, CommandEnabler* object);
    static int textDialogSize(CommandIO* io, CommandEnabler* object);
    static int textDialogFont(CommandIO* io, CommandEnabler* object);
    static int recentProject(CommandIO* io, CommandEnabler* object);
    static int lastVersionCheck(CommandIO* io, CommandEnabler* object);
    static int lastUpdateCheck(CommandIO* io, CommandEnabler* object);
    static int updateCheckUrl(CommandIO* io, CommandEnabler* object);
    static int onlineDocsUrl(CommandIO* io, CommandEnabler* object);
    static int hardShadingAngle(CommandIO* io, CommandEnabler* object);
    static int textVariableFile(CommandIO* io, CommandEnabler* object);
    static int textVariableRow(CommandIO* io, CommandEnabler* object);
    static int motionBlurPasses(CommandIO* io, CommandEnabler* object);
    static int motionBlurShutter(CommandIO* io, CommandEnabler* object);
    static int begin(CommandIO* io, CommandEnabler* object);
    static int end(CommandIO* io, CommandEnabler* object);
    static void fill(NameTable& table);
};
