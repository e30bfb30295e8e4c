// FontConfigFaces: one installed font face as fontconfig knows it: the faces the text windows offer for 3D text.
#include "platform/sys/FontConfigFaces.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <strings.h>

namespace {

bool endsWithIgnoringCase(const char* text, const char* tail) {
    size_t length = std::strlen(text), tailLength = std::strlen(tail);
    return length >= tailLength && strcasecmp(text + length - tailLength, tail) == 0;
}

// The value of a multi-language name that is tagged English, else the first one.
std::string englishValue(FcPattern* pattern, const char* object, const char* langObject) {
    FcChar8* value = nullptr;
    FcChar8* lang = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        if (FcPatternGetString(pattern, langObject, i, &lang) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
            return reinterpret_cast<const char*>(value);
    }
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch) return reinterpret_cast<const char*>(value);
    return std::string();
}

// TrueType outlines in a ".otf" file count as OpenType, as do CFF outlines in an sfnt file; anything else is no
// face for the 3D text.
int kindOf(const char* format, const char* file) {
    bool sfntFile = endsWithIgnoringCase(file, ".otf") || endsWithIgnoringCase(file, ".otc") ||
                    endsWithIgnoringCase(file, ".ttf") || endsWithIgnoringCase(file, ".ttc");
    if (!sfntFile) return 0;
    if (std::strcmp(format, "TrueType") == 0)
        return endsWithIgnoringCase(file, ".otf") ? InstalledFace::kOpenType : InstalledFace::kTrueType;
    if (std::strcmp(format, "CFF") == 0) return InstalledFace::kOpenType;
    return 0;
}

} // namespace

// fontconfig keeps the configuration it loads at the first listing for the life of the process, and a few of its
// one-time allocations are unreachable by the end. The leak checker of the sanitizer builds asks every program
// for the leaks it should not report; any program that lists fonts links this file. Weak, so that a program's own
// list (the window layer's, which names fontconfig too) takes its place.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int weightFromFontConfig(int fontConfigWeight) {
    int weight = int(FcWeightToOpenTypeDouble(double(fontConfigWeight)) + 0.5);
    if (weight < 100) weight = 100;
    if (weight > 900) weight = 900;
    return (weight + 50) / 100 * 100;
}

std::vector<InstalledFace> listInstalledFaces() {
    std::vector<InstalledFace> faces;
    if (!FcInit()) return faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FAMILYLANG, FC_FULLNAME, FC_FULLNAMELANG,
                                            FC_STYLE, FC_STYLELANG, FC_WEIGHT, FC_SLANT, FC_FONTFORMAT, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcChar8* format = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) continue;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        int kind = kindOf(reinterpret_cast<const char*>(format), reinterpret_cast<const char*>(file));
        if (kind == 0 || (index >> 16) != 0) continue;
        InstalledFace face;
        face.kind = kind;
        face.file = reinterpret_cast<const char*>(file);
        face.faceIndex = index;
        face.family = englishValue(font, FC_FAMILY, FC_FAMILYLANG);
        face.fullName = englishValue(font, FC_FULLNAME, FC_FULLNAMELANG);
        face.style = englishValue(font, FC_STYLE, FC_STYLELANG);
        if (face.fullName.empty()) face.fullName = face.style.empty() ? face.family : face.family + " " + face.style;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        face.weight = weightFromFontConfig(weight);
        face.italic = slant != FC_SLANT_ROMAN;
        faces.push_back(std::move(face));
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return faces;
}
