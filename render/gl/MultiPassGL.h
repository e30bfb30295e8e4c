// One effect of the OpenGL road that draws the scene several times with small changes and averages the
// draws: a grid of columns x rows passes, a float pass target that receives one pass and a float
// accumulation target that receives their sum. The render context nests the active effects (motion blur
// outermost, depth of field, anti-aliasing innermost) and does the drawing and summing; an effect only
// changes the scene or the display state before each pass and puts them back after the last.
#pragma once

#include "platform/gl/WinGL.h"

class SceneX;
class ViewDisplayState;
class ViewGL;

class MultiPassGL {
public:
    // Stores the size and grid, then makes both targets.
    MultiPassGL(const ViewDisplayState& state, HGLRC shareContext, HDC shareDC, int width, int height, int columns,
                int rows);
    // Releases the targets when the owner has not.
    virtual ~MultiPassGL();
    MultiPassGL(const MultiPassGL&) = delete;
    MultiPassGL& operator=(const MultiPassGL&) = delete;

    // Before the first pass, before each pass, and after the last.
    virtual void begin(SceneX& scene, ViewDisplayState& state) = 0;
    virtual void pass(SceneX& scene, ViewDisplayState& state, int column, int row) = 0;
    virtual void end(SceneX& scene, ViewDisplayState& state) = 0;

    // Makes both targets again (16 bits per channel, float pictures), keeping the current context.
    void createTargets(const ViewDisplayState& state, HGLRC shareContext, HDC shareDC);
    // Releases and deletes both targets, keeping the current context.
    void releaseTargets();

    ViewGL* passTarget() const { return passTarget_; }
    ViewGL* accumulationTarget() const { return accumulationTarget_; }
    // False when either target could not be made whole.
    bool targetsComplete() const;
    int width() const { return width_; }
    int height() const { return height_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Set by the render context for every frame.
    void setGrid(int columns, int rows);

private:
    ViewGL* passTarget_ = nullptr;
    ViewGL* accumulationTarget_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int columns_ = 1;
    int rows_ = 1;
};
