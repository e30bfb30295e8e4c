// ovResourceFile: the program's own module as a source of string resources.
#include "toolkit/ovResourceFile.h"

#include "foundation/SystemUtilities.h"
#include "platform/win/WinUser.h"

ovResourceFile::ovResourceFile() : module_(moduleInstance()) {}

int ovResourceFile::loadString(int id, char* buffer) {
    if (module_ == nullptr) return -1;
    LoadStringA(module_, static_cast<UINT>(id), buffer, ovResString::kSize);
    return 0;
}

ovResString::ovResString(ovResourceFile& file, int id) {
    file.loadString(id, text_);
}
