// Resources as the resource compiler emits them from the text files of the source tree, and
// their registration. Programs and libraries register their compiled tables once at start-up;
// the resource functions search every registered table.
#pragma once

#include "platform/win/WinTypes.h"

namespace kinemora::win {

struct CompiledString {
    int id;
    const char* text;
};

struct CompiledAccelerators {
    int id;
    int count;
    const ACCEL* entries;
};

struct CompiledDialogItem {
    const char* className; // "button", "static" or "edit"
    int id;
    const char* text;
    DWORD style;
    short x, y, cx, cy; // dialog units
};

struct CompiledDialog {
    int id;
    const char* caption;
    const char* fontFace;
    int fontSize;
    DWORD style;
    short x, y, cx, cy; // dialog units
    int itemCount;
    const CompiledDialogItem* items;
};

// Menus are flattened: each item carries its depth; a popup's items follow it one level deeper.
struct CompiledMenuItem {
    int depth;
    const char* text;
    int id;
    UINT flags;
};

struct CompiledMenu {
    int id;
    int count;
    const CompiledMenuItem* items;
};

// Pictures are packed device-independent bitmaps: header, then rows bottom-up.
struct CompiledBitmap {
    int id;
    unsigned size;
    const unsigned char* packedDib;
};

struct CompiledCursor {
    int id;
    int hotX, hotY;
    unsigned size;
    const unsigned char* packedDib;
};

// Raw data: texts and tables compiled into the program.
struct CompiledData {
    int id;
    unsigned size;
    const unsigned char* bytes;
};

struct CompiledResources {
    const char* name;
    int stringCount;
    const CompiledString* strings;
    int acceleratorCount;
    const CompiledAccelerators* accelerators;
    int dialogCount;
    const CompiledDialog* dialogs;
    int menuCount;
    const CompiledMenu* menus;
    int bitmapCount;
    const CompiledBitmap* bitmaps;
    int cursorCount;
    const CompiledCursor* cursors;
    int dataCount;
    const CompiledData* data;
};

// Registering the same table again does nothing.
void registerResources(const CompiledResources& resources);

const CompiledString* findString(int id);
const CompiledAccelerators* findAccelerators(int id);
const CompiledDialog* findDialog(int id);
const CompiledMenu* findMenu(int id);
const CompiledBitmap* findBitmap(int id);
const CompiledCursor* findCursor(int id);
const CompiledData* findData(int id);

// The accelerator entries behind a handle from LoadAcceleratorsA, or null.
const CompiledAccelerators* acceleratorsOf(HACCEL table);
// The compiled cursor behind a handle from LoadCursorA, or null (a system cursor, or no cursor).
const CompiledCursor* compiledCursorOf(HCURSOR cursor);

} // namespace kinemora::win
