#pragma once

#include "platform/win/WinTypes.h"

// The program's own module as a source of string resources.
class ovResourceFile {
public:
    ovResourceFile();
    virtual ~ovResourceFile() = default;

    // Answers 0: the module is open for as long as the program runs.
    virtual int open() { return 0; }
    // The string resource into a buffer of at least 260 characters: 0, or -1 without a module.
    virtual int loadString(int id, char* buffer);
    // Forgets the module.
    virtual void close() { module_ = nullptr; }

private:
    HINSTANCE module_ = nullptr;
};

// One string resource of the program, read at construction (empty when it does not exist).
class ovResString {
public:
    static constexpr int kSize = 260;

    ovResString(ovResourceFile& file, int id);
    virtual ~ovResString() = default;

    virtual void clear() { text_[0] = 0; }
    const char* text() const { return text_; }

private:
    char text_[kSize] = {};
};
