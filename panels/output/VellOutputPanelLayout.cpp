// The Output Settings panel's three arrangements: a wide strip, a narrow column, and the usual docked size.
#include "panels/output/VellOutputPanel.h"

#include "toolkit/ovButton.h"
#include "toolkit/ovCaption.h"
#include "toolkit/ovCheckbox.h"
#include "toolkit/ovEditField.h"
#include "toolkit/ovMenu.h"
#include "toolkit/ovSlider.h"

#include <algorithm>

namespace {

constexpr int kRowHeight = 17;
constexpr int kMenuWidth = 140;

// Places a control that the build made. The panel keeps the content size its frame gives its kind, so that it
// opens again where the user left it whatever arrangement it showed.
struct Placer {
    // Callers give a width and height, while ovRect takes edges: x 324, y 5, width 50 becomes
    // (324, 5, 374, 22). Ignoring null lets one arrangement serve builds that leave controls out.
    void place(ovWindow* control, int x, int y, int w, int h = kRowHeight) {
        if (control != nullptr) control->setBounds(ovRect(x, y, x + w, y + h));
    }
};

} // namespace

bool VellOutputPanel::onSize(ovEvent&) {
    // The first size event can arrive before the controls exist, so they are built here. If that
    // does not succeed, the next size event tries again.
    if (!built_) {
        buildControls();
        if (!built_) return true;
    }
    ovRect client;
    getClientRect(client);
    // A client area without height, as when minimized, keeps the last arrangement.
    if (client.height() < 1) return true;
    // In whole pixels, wide needs at least 496 across and at most 123 down; narrow needs at least
    // 175 down and at most 177 across. So 600 by 100 is wide, 170 by 400 is narrow, and 600 by 150
    // falls through to docked.
    if (client.width() >= 495.8 && client.height() <= 123.5)
        layOutWide();
    else if (client.height() >= 174.2 && client.width() <= 177.55)
        layOutNarrow();
    else
        layOutDocked();
    invalidate();
    return true;
}

void VellOutputPanel::layOutWide() {
    Placer p;
    int x = 5;
    if (standalone_) {
        p.place(renderFrameButton_, 5, 12, 140, 25);
        p.place(renderMovieButton_, 155, 12, 140, 25);
        p.place(widthCaption_, 310, 7, 12);
        p.place(heightCaption_, 310, 29, 12);
        p.place(width_, 324, 5, 50);
        p.place(height_, 324, 27, 50);
        p.place(presets_, 389, 5, kMenuWidth);
        p.place(alpha_, 413, 27, std::max(106, alphaWidth_));
        p.place(pixelAspect_, 544, 5, kMenuWidth);
        p.place(antiAlias_, 544, 27, kMenuWidth);
        p.place(renderer_, 699, 5, kMenuWidth);
        p.place(scope_, 699, 27, kMenuWidth);
        // The text and blur controls are all placed relative to x, 15 pixels after the last menu
        // column: 699 + 140 + 15 = 854, or 5 + 140 + 15 = 160 in the other branch.
        x = 854;
    } else {
        p.place(antiAlias_, 5, 12, kMenuWidth);
        p.place(renderer_, 5, 34, kMenuWidth);
        x = 160;
    }
    p.place(substitutionCaption_, x, 5, kMenuWidth);
    p.place(substitution_, x, 27, 185);
    p.place(batchCaption_, x + 195, 6, 50);
    p.place(batch_, x + 245, 6, 30);
    p.place(batchCount_, x + 250, 8 + 22, 25);
    p.place(motionBlur_, x + 290, 5, kMenuWidth);
    p.place(shutter_, x + 290, 27, kMenuWidth, 28);
}

void VellOutputPanel::layOutNarrow() {
    Placer p;
    int y = 12;
    // A missing control takes no row, so the column closes up. The step is the height plus a gap
    // of 5: 17 and 22 for ordinary rows, 25 and 30 for buttons.
    const auto row = [&](ovWindow* control, int h = kRowHeight, int step = 22) {
        if (control == nullptr) return;
        p.place(control, 5, y, kMenuWidth, h);
        y += step;
    };
    if (standalone_) {
        row(renderFrameButton_, 25, 30);
        row(renderMovieButton_, 25, 30);
        p.place(widthCaption_, 5, y + 2, 12);
        p.place(width_, 19, y, 50);
        p.place(heightCaption_, 76, y + 2, 12);
        p.place(height_, 90, y, 50);
        y += 22;
    }
    row(presets_);
    row(alpha_);
    row(pixelAspect_);
    row(antiAlias_);
    row(renderer_);
    row(scope_);
    row(substitutionCaption_);
    row(substitution_);
    // Three controls share this line, so they bypass row() and y moves on once by hand.
    p.place(batchCaption_, 5, y, 50);
    p.place(batch_, 52, y, 30);
    p.place(batchCount_, 86, y + 2, 50);
    y += 22;
    row(motionBlur_);
    row(shutter_, 28, 30);
}

void VellOutputPanel::layOutDocked() {
    Placer p;
    if (standalone_) {
        p.place(renderFrameButton_, 5, 12, 140, 25);
        p.place(renderMovieButton_, 150, 12, 140, 25);
        p.place(widthCaption_, 43, 49, 12);
        p.place(heightCaption_, 43, 71, 12);
        p.place(width_, 60, 47, 50);
        p.place(height_, 60, 69, 50);
        p.place(presets_, 151, 46, kMenuWidth);
        p.place(alpha_, 175, 68, alphaWidth_);
        p.place(pixelAspect_, 5, 96, kMenuWidth);
        p.place(antiAlias_, 5, 118, kMenuWidth);
        p.place(renderer_, 150, 96, kMenuWidth);
        p.place(scope_, 150, 118, kMenuWidth);
    } else {
        p.place(antiAlias_, 5, 12, kMenuWidth);
        p.place(renderer_, 160, 12, kMenuWidth);
    }
    // Without the standalone rows the later controls keep their steps, moved up to follow the menus.
    const int shift = standalone_ ? 0 : 118 - 12;
    p.place(substitutionCaption_, 5, 145 - shift, kMenuWidth);
    p.place(substitution_, 5, 162 - shift, 185);
    p.place(batchCaption_, 190, 146 - shift, 50);
    p.place(batch_, 240, 146 - shift, 30);
    p.place(batchCount_, 245 + 30, 148 - shift, 25);
    p.place(motionBlur_, 5, 195 - shift, kMenuWidth);
    // The slider is taller than the menu beside it and starts 10 pixels higher, so that their
    // lower edges nearly meet (213 and 212).
    p.place(shutter_, 150, 185 - shift, kMenuWidth, 28);
}
