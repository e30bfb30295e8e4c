// FontResolver: turns a requested face, cell height, weight and slant into an installed font through fontconfig.
#include "platform/win/FontResolver.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/win/AnsiText.h"
#include "platform/sys/Sanitizers.h"

namespace kinemora::win {

namespace {

struct Substitute {
    const char* requested;
    const char* installed;
    int minimumCell; // the old bitmap faces had no smaller size than this cell height
};

// The interface asks for the old system faces; fontconfig knows their metric-compatible
// stand-ins under the names of the scalable faces they were matched with.
const Substitute kSubstitutes[] = {
    {"ms sans serif", "Arial", 13}, {"microsoft sans serif", "Arial", 0},
    {"ms shell dlg", "Arial", 0},   {"ms shell dlg 2", "Arial", 0},
    {"system", "Arial", 16},
};

constexpr int kDefaultCell = 16;

std::string lowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

using CacheKey = std::tuple<std::string, int, int, bool, bool, bool>;

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

std::map<CacheKey, std::weak_ptr<ResolvedFont>>& cache() {
    static std::map<CacheKey, std::weak_ptr<ResolvedFont>> c;
    return c;
}

// The fonts resolved last stay alive a while: a painter that makes and deletes a font for each character it draws
// finds it again here instead of matching it through fontconfig each time.
constexpr std::size_t kKeptFonts = 32;

struct KeptFonts {
    std::array<std::shared_ptr<ResolvedFont>, kKeptFonts> fonts;
    std::size_t next = 0;
    void keep(const std::shared_ptr<ResolvedFont>& font) { fonts[next++ % kKeptFonts] = font; }
};

KeptFonts& keptFonts() {
    static KeptFonts kept;
    return kept;
}

cairo_font_face_t* matchFace(const std::string& family, int weight, bool italic, std::string& matchedFamily) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        matchedFamily = reinterpret_cast<const char*>(name);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

cairo_scaled_font_t* scaledAt(cairo_font_face_t* face, double size) {
    cairo_matrix_t fontMatrix, identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

} // namespace

ResolvedFont::~ResolvedFont() {
    if (scaled_) cairo_scaled_font_destroy(scaled_);
}

int ResolvedFont::textWidth(std::string_view ansi) const {
    if (ansi.empty() || !scaled_) return 0;
    if (measured_) {
        // Cairo reads the text up to its first NUL.
        double x = 0;
        for (char c : ansi) {
            if (c == '\0') break;
            x += advances_[static_cast<unsigned char>(c)];
        }
        return static_cast<int>(std::lround(x));
    }
    const std::string utf8 = ansiToUtf8(ansi);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaled_, utf8.c_str(), &extents);
    return static_cast<int>(std::lround(extents.x_advance));
}

void ResolvedFont::measureAdvances() {
    if (!scaled_ || cairo_scaled_font_status(scaled_) != CAIRO_STATUS_SUCCESS) return;
    for (int byte = 1; byte < 256; ++byte) {
        const char ansi = static_cast<char>(byte);
        const std::string utf8 = ansiToUtf8(std::string_view(&ansi, 1));
        cairo_text_extents_t extents;
        cairo_scaled_font_text_extents(scaled_, utf8.c_str(), &extents);
        advances_[byte] = extents.x_advance;
    }
    measured_ = cairo_scaled_font_status(scaled_) == CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<ResolvedFont> resolveFont(const FontRequest& request) {
    const CacheKey key{lowerCase(request.face), request.height,    request.weight >= 600 ? 700 : 400,
                       request.italic,          request.underline, request.strikeOut};
    std::lock_guard<std::mutex> lock(cacheMutex());
    if (auto existing = cache()[key].lock()) return existing;

    std::string family = request.face.empty() ? "Arial" : request.face;
    int minimumCell = 0;
    for (const auto& s : kSubstitutes)
        if (std::get<0>(key) == s.requested) {
            family = s.installed;
            minimumCell = s.minimumCell;
        }

    auto font = std::shared_ptr<ResolvedFont>(new ResolvedFont);
    cairo_font_face_t* face = matchFace(family, request.weight, request.italic, font->family_);
    if (!face) return font;

    cairo_scaled_font_t* unit = scaledAt(face, 100.0);
    cairo_font_extents_t unitExtents;
    cairo_scaled_font_extents(unit, &unitExtents);
    cairo_scaled_font_destroy(unit);
    const double unitCell = std::max(1e-3, (unitExtents.ascent + unitExtents.descent) / 100.0);

    int cell = request.height > 0 ? std::max(request.height, minimumCell) : 0;
    double size;
    if (request.height < 0) {
        size = -request.height;
        cell = std::max(1, static_cast<int>(std::lround(size * unitCell)));
    } else {
        if (cell == 0) cell = std::max(kDefaultCell, minimumCell);
        size = cell / unitCell;
    }
    font->size_ = size;
    font->scaled_ = scaledAt(face, size);
    cairo_font_face_destroy(face);
    font->measureAdvances();

    const double ascentShare = unitExtents.ascent / std::max(1e-3, unitExtents.ascent + unitExtents.descent);
    font->ascent_ = std::clamp(static_cast<int>(std::lround(cell * ascentShare)), 0, cell);
    font->descent_ = cell - font->ascent_;
    font->internalLeading_ = std::max(0, cell - static_cast<int>(std::lround(size)));
    font->averageCharWidth_ = std::max(1, font->textWidth("x"));
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font->scaled_, &extents);
    font->maxCharWidth_ = std::max(1, static_cast<int>(std::lround(extents.max_x_advance)));
    cache()[key] = font;
    keptFonts().keep(font);
    return font;
}

} // namespace kinemora::win

#if defined(KINEMORA_ADDRESS_SANITIZER)
// Cairo keeps recently used font faces, and with them fontconfig's patterns, in caches that live
// until the process ends; Mesa's offscreen library (the OpenGL layer) keeps a record of every
// buffer a context was made current on, and some state of its own, likewise. The leak checker
// must not count them; only allocations made inside those libraries are left out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libOSMesa.so\n";
}
#endif
