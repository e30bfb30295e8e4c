#pragma once

class ovRect;
class ovSlider;
class ovWindow;
struct ovSliderOptions;

// The value sliders of the Animation Controls panel: each tells the open Animation Timeline of its drags (through
// the panel's host, which knows whether the timeline is open), so that the timeline holds still meanwhile.
ovSlider* makeAnimValueSlider(const char* title, const ovRect& rect, ovWindow* parent, int id,
                              const ovSliderOptions& options);

// A slider over [minimum, maximum] with its title above and edit fields, as most of the panel's are.
ovSlider* makeRangeAnimSlider(ovWindow* parent, const char* title, const ovRect& rect, int id, double minimum,
                              double maximum);
