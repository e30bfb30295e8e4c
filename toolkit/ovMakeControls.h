#pragma once

// Free creators of the common controls, each over the rectangle (x, y, x + width, y + height) of
// the parent's client area, so that panels and compound controls build their rows in one line.
// Dividers and fills take grey 26214 with their flag set (darker dividers, frame-only fills).

class ovButton;
class ovCapEd;
class ovCaption;
class ovCheckbox;
class ovDirectionKnob;
class ovDivider;
class ovEditField;
class ovFill;
class ovMenu;
class ovPictureButton;
class ovPictureFrame;
class ovSlider;
class ovTransform;
class ovWindow;

// What a numeric slider shows, named at the call.
struct ovSliderRange {
    double minimum = 0.0;
    double maximum = 100.0;
    double value = 0.0;
    // Truncated to whole decimals.
    double decimals = 0.0;
};

// A captioned number field's caption and field widths, and its value with its steps.
struct ovCapEdSpec {
    int captionWidth = 0;
    int editWidth = 33;
    double value = 0.0;
    double step = 1.0;
    double largeStep = 10.0;
};

ovPictureFrame* ovMakePictureFrame(ovWindow* parent, int x, int y, int width, int height, int id);
ovPictureButton* ovMakePictureButton(ovWindow* parent, int x, int y, int width, int height, int id);
ovTransform* ovMakeTransform(ovWindow* parent, int x, int y, int width, int id, bool withPivot, bool flat);
ovCaption* ovMakeCaption(ovWindow* parent, int x, int y, int width, const char* text);
ovCaption* ovMakeCaptionBox(ovWindow* parent, int x, int y, int width, int height, const char* text);
ovEditField* ovMakeEditField(ovWindow* parent, int x, int y, int width, int id, const char* text, bool digitsOnly);
ovCapEd* ovMakeCapEd(ovWindow* parent, int x, int y, int id, const char* caption, const ovCapEdSpec& spec);
ovMenu* ovMakeMenu(ovWindow* parent, int x, int y, int width, int id);
ovSlider* ovMakeSlider(ovWindow* parent, int x, int y, int width, int id, const char* title,
                       const ovSliderRange& range);
ovCheckbox* ovMakeCheckbox(ovWindow* parent, int x, int y, int labelWidth, int id, const char* label, bool checked);
ovCheckbox* ovMakeTallCheckbox(ovWindow* parent, int x, int y, int labelWidth, int id, const char* label, bool checked);
ovButton* ovMakeButton(ovWindow* parent, int x, int y, int width, int id, const char* label);
ovDirectionKnob* ovMakeDirectionKnob(ovWindow* parent, int x, int y, int id, const char* title, double angle1,
                                     double angle2, bool twoArrows);
ovDivider* ovMakeVerticalDivider(ovWindow* parent, int x, int y, int height);
ovDivider* ovMakeHorizontalDivider(ovWindow* parent, int x, int y, int width);
ovFill* ovMakeFill(ovWindow* parent, int x, int y, int width, int height);
