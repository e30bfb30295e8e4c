// The base of the OpenGL road's effects that draw the scene several times and average the draws.
#include "render/gl/MultiPassGL.h"

#include <algorithm>

#include "render/gl/ViewGL.h"

// Owns the two views a multi-pass effect draws into and adds up in, together with their size and
// the pass grid. The constructor sets the grid and makes the targets, and the destructor lets go
// of them. Making and releasing both put the caller's GL context back afterwards.
MultiPassGL::MultiPassGL(const ViewDisplayState& state, HGLRC shareContext, HDC shareDC, int width, int height,
                         int columns, int rows)
    : width_(width), height_(height) {
    setGrid(columns, rows);
    createTargets(state, shareContext, shareDC);
}

MultiPassGL::~MultiPassGL() {
    releaseTargets();
}

void MultiPassGL::setGrid(int columns, int rows) {
    // At least 1 by 1, so that dividing by columns() for a pass time cannot divide by zero.
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
}

void MultiPassGL::createTargets(const ViewDisplayState& state, HGLRC shareContext, HDC shareDC) {
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    // Targets from an earlier call go first, or their pointers would be overwritten and lost.
    releaseTargets();
    passTarget_ = new ViewGL(&state, shareContext, shareDC, width_, height_, 16, ViewGL::Options{});
    // The sum only ever receives whole-pixel quads.
    accumulationTarget_ =
        new ViewGL(&state, shareContext, shareDC, width_, height_, 16, ViewGL::Options{false, false, false});
    wglMakeCurrent(notedDC, noted);
}

void MultiPassGL::releaseTargets() {
    // After an earlier release there is nothing to do, and the current context is not touched.
    if (!passTarget_ && !accumulationTarget_) return;
    const HGLRC noted = wglGetCurrentContext();
    const HDC notedDC = wglGetCurrentDC();
    for (ViewGL** target : {&passTarget_, &accumulationTarget_}) {
        if (!*target) continue;
        (*target)->release();
        delete *target;
        *target = nullptr;
    }
    wglMakeCurrent(notedDC, noted);
}

bool MultiPassGL::targetsComplete() const {
    return passTarget_ && accumulationTarget_ && passTarget_->isComplete() && accumulationTarget_->isComplete();
}
