// FileKinds: the file kinds 1 to 34 of the open and save dialogs and the picture and movie writers.
#include "foundation/FileKinds.h"

#include <cstdio>
#include <cstring>

#include "foundation/UserAlert.h"

namespace {

struct FileKind {
    const char* description;
    const char* pattern;
    const char* extension;
};

const FileKind kinds[] = {
    {"Image Files", "*.psd;*.pct;*.tga;*.png;*.jpg;*.jpeg;*.jp2;*.bmp;*.gif;*.tif", nullptr},
    {"Movie and Image Files", "*.mov;*.psd;*.pct;*.tga;*.png;*.jpg;*.jpeg;*.jp2;*.bmp;*.gif;*.tif", nullptr},
    {"Quicktime Movie", "*.mov", ".mov"},
    {"AVI Movie", "*.avi", ".avi"},
    {"Photoshop", "*.psd", ".psd"},
    {"PICT", "*.pct", ".pct"},
    {"Targa", "*.tga", ".tga"},
    {"JPEG", "*.jpg;*.jpeg", ".jpg"},
    {"BMP", "*.bmp", ".bmp"},
    {"PNG", "*.png", ".png"},
    {"JPEG 2000", "*.jp2", ".jp2"},
    {"GIF", "*.gif", ".gif"},
    {"TIFF", "*.tif", ".tif"},
    {"Illustrator File (.ai)", "*.ai", nullptr},
    {"Material Library", "*.ovm", nullptr},
    {"Object Style Library", "*.ovs", nullptr},
    {"Light Library", "*.ovl", nullptr},
    {"Light Style Library", "*.ovi", nullptr},
    {"Formavia Project (.ovp)", "*.ovp", nullptr},
    {"Kinemora Project (.ova)", "*.ova", nullptr},
    {"Drapiko Project (.ovf)", "*.ovf", nullptr},
    {"Orvalis Project", "*.ovp;*.ova", nullptr},
    {"FACT File (.fac)", "*.fac", nullptr},
    {"C4D File (.c4d)", "*.c4d", nullptr},
    {"OBJ File (.obj)", "*.obj", nullptr},
    {"DXF File (.dxf)", "*.dxf", nullptr},
    {"Lightwave File (.lwo)", "*.lwo", nullptr},
    {"3DS File (.3ds)", "*.3ds", nullptr},
    {"Orvalis Objects (.ovo)", "*.ovo", nullptr},
    {"Font File", "*.ttf;*.pfb;*.pfa", nullptr},
    {"Text File (.txt)", "*.txt", nullptr},
    {"PDF FIle (.pdf)", "*.pdf", nullptr},
    {"FBX File (.fbx)", "*.fbx", nullptr},
    {"All Files (*.*)", "*.*", nullptr},
};

constexpr int kindCount = static_cast<int>(sizeof kinds / sizeof kinds[0]);

const FileKind* kindOf(int kind) {
    if (kind >= 1 && kind <= kindCount) return &kinds[kind - 1];
    showUserAlert("\rDEBUG!!! Unknown File Description - fix this in AFile!!!");
    return nullptr;
}

// The " Sequence" texts of every kind (index 0 for an unknown kind), made once and never changed afterwards, so
// that callers on any thread can keep the texts they were given.
struct SequenceTexts {
    char text[kindCount + 1][64];
};

const SequenceTexts& sequenceTexts() {
    static const SequenceTexts texts = [] {
        SequenceTexts made{};
        std::snprintf(made.text[0], sizeof made.text[0], " Sequence");
        for (int kind = 1; kind <= kindCount; ++kind)
            std::snprintf(made.text[kind], sizeof made.text[kind], "%s Sequence", kinds[kind - 1].description);
        return made;
    }();
    return texts;
}

} // namespace

const char* fileKindDescription(int kind, bool sequence) {
    const FileKind* entry = kindOf(kind);
    if (entry && (kind <= 4 || !sequence)) return entry->description;
    if (!sequence) return "";
    return sequenceTexts().text[entry ? kind : 0];
}

const char* fileKindPattern(int kind) {
    const FileKind* entry = kindOf(kind);
    return entry ? entry->pattern : "";
}

void replaceExtensionForKind(char* path, int kind, int size) {
    if (!path || size < 1) return;
    const int length = static_cast<int>(std::strlen(path));
    int dot = -1;
    for (int i = length - 1; i >= 1; --i) {
        if (path[i] == '/') break;
        if (path[i] == '.') {
            dot = i;
            break;
        }
    }
    const bool shortExtension = dot > 0 && length - dot <= 4;
    const bool pictureOrMovie = kind >= 3 && kind <= 13;
    if (!pictureOrMovie) return; // the cut extension would only be put back
    const int stem = shortExtension ? dot : length;
    std::snprintf(path + stem, static_cast<size_t>(size > stem ? size - stem : 0), "%s", kinds[kind - 1].extension);
}
