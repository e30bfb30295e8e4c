// Turns a requested face, cell height, weight and slant into an installed font through
// fontconfig, and measures text in it. Faces of the old system fonts resolve to a
// metric-compatible installed face.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace kinemora::win {

struct FontRequest {
    std::string face;
    int height = 0; // > 0: cell height in pixels; < 0: character (em) height; 0: default
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

class ResolvedFont {
public:
    ~ResolvedFont();
    cairo_scaled_font_t* scaledFont() const { return scaled_; }
    const std::string& family() const { return family_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int cellHeight() const { return ascent_ + descent_; }
    int internalLeading() const { return internalLeading_; }
    int averageCharWidth() const { return averageCharWidth_; }
    int maxCharWidth() const { return maxCharWidth_; }
    double size() const { return size_; }
    // Advance width in pixels of ANSI text.
    int textWidth(std::string_view ansi) const;

private:
    friend std::shared_ptr<ResolvedFont> resolveFont(const FontRequest& request);
    // The advance of every ANSI byte (0 for none). Cairo lays text out glyph by glyph, each at the sum of the
    // advances before it, so a text's width is the same sum taken over this table, without looking glyphs up.
    void measureAdvances();

    cairo_scaled_font_t* scaled_ = nullptr;
    std::array<double, 256> advances_{};
    bool measured_ = false;
    std::string family_;
    int ascent_ = 0, descent_ = 0, internalLeading_ = 0, averageCharWidth_ = 0, maxCharWidth_ = 0;
    double size_ = 0;
};

// Resolved fonts are shared: every request for the same face, size and style gets one object.
std::shared_ptr<ResolvedFont> resolveFont(const FontRequest& request);

} // namespace kinemora::win
