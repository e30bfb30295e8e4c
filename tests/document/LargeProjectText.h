#pragma once

// The text of a large title project: one text block whose glyphs are `glyphs` extruded objects, each with its
// character outline, and an object track for every 1,000 glyphs. Used by the large-project test and benchmark.

#include <string>

inline std::string largeProjectText(int glyphs, bool outlines = true) {
    std::string text =
        "Version \"Kinemora (Linux 64-Bit) v5.0.0\"\nRenderSize 1920 1080\nbegin SceneX\nname \"Large\"\n"
        "begin ObjectXStyle\n name \"Bevel\"\n depth 20\nend ObjectXStyle\n"
        "begin TextBlock\n name \"Text 1\"\nend TextBlock\n";
    text.reserve(static_cast<size_t>(glyphs) * 160);
    for (int i = 0; i < glyphs; ++i) {
        const std::string n = std::to_string(i);
        text += "begin ObjectX\n name \"Text 1 g" + n + "\"\n face \"Text 1 c" + n +
                "\"\n style \"Bevel\"\n translate " + n + " 0 0\nend ObjectX\n";
        if (outlines)
            text += "begin ProfileT\n name \"Text 1 c" + n + "\"\n textBlock \"Text 1\"\n charIndex " + n +
                    "\nend ProfileT\n";
    }
    for (int t = 0; t < glyphs / 1000; ++t) {
        const std::string n = std::to_string(t * 1000);
        text += "begin AnimTrack\n name \"Track " + n + "\"\n trackType \"object\"\n trackNode \"Text 1 g" + n +
                "\"\n begin AnimPose\n  animVersion \"5.0\"\n  frameStart 0.000000\n  frameEnd 29.000000\n"
                "  begin AnimElementCache\n   object \"Text 1 g" +
                n + "\"\n   startTranslate 1 2 3\n  end AnimElementCache\n end AnimPose\nend AnimTrack\n";
    }
    return text + "end SceneX\n";
}
