#pragma once

#include "foundation/DynArray.h"
#include "platform/win/WinTypes.h"

class ovWindow;

// The application loop, nested modal loops and the pump of long operations, all on the one
// user-interface thread; their idle work repaints marked windows.
int ovRunAppLoop(ovWindow* root);
int ovRunModalLoop(ovWindow* window);
// Ends the innermost modal loop, or the application loop when no modal loop runs.
void ovQuit();
// Handles pending messages during a long operation; a command, a close or a click on another
// window ends the pump and is dropped.
void ovPumpMessages(ovWindow* window);
bool ovEnableThreadWindows(HWND handle, bool enable);
void ovIdleWork();
void ovRepaintAll();
ovWindow* ovDeepestWindowAt(ovWindow* window, int x, int y);
// The root window of the running loop, or null.
ovWindow* ovLoopRootWindow();
int ovModalDepth();

// Key state, true while the key is held.
bool ovIsMouseButtonDown();
bool ovIsShiftDown();
bool ovIsAltDown();
bool ovIsControlDown();
bool ovIsCommandDown();
bool ovIsSpaceDown();
bool ovIsEscapeDown();
bool ovIsCapsLockDown();

// The application's open document windows, repainted by the idle work; the application fills it.
DynArray<ovWindow*>& ovDocumentWindows();
// What the application does when a modal loop starts (it stops the timeline's playback).
using ovModalStartHook = void (*)();
void ovSetModalStartHook(ovModalStartHook hook);
