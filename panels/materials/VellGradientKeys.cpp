// VellGradient: the keyboard commands the owner binds to keys.
#include "panels/materials/VellGradient.h"

#include <algorithm>

#include "shading/Gradient.h"

// Carries out the keyboard commands on the gradient's two lists of stops, colour and opacity.
// Apart from stepping without a gradient, which does nothing, the commands end here, where the
// rendered strip is dropped before the redraw, because painting renders a new strip only when none
// is held. Commands that can move or remove stops ask for the current stops to be refreshed; those
// that only select set the current stops themselves and pass false.
void VellGradient::afterKeyCommand(bool refresh) {
    if (refresh) refreshCurrentStops();
    dropStrip();
    if (parent() != nullptr) ovSetFocus(parent());
    notify(kActionDone);
    redraw();
}

// Only the stop after (or before) the last (first) selected one of the kind that lies further that way.
void VellGradient::selectStepwise(bool forward) {
    if (gradient_ == nullptr) return;
    const DynArray<int> colors = gradient_->selectedIndices(false), opacities = gradient_->selectedIndices(true);
    bool opacity;
    int index;
    // With nothing selected, either direction starts at the first colour stop, or at the first
    // opacity stop when there are no colour stops.
    if (colors.count() == 0 && opacities.count() == 0) {
        opacity = gradient_->colorStops.count() == 0;
        index = 0;
    } else {
        const auto positionOf = [&](bool kind, const DynArray<int>& picked, double none) {
            if (picked.count() == 0) return none;
            return gradient_->stops(kind)[forward ? picked[picked.count() - 1] : picked[0]].position;
        };
        if (forward) {
            const double c = positionOf(false, colors, -1.0), o = positionOf(true, opacities, -1.0);
            opacity = !(c >= o && c >= 0.0);
        } else {
            const double c = positionOf(false, colors, 2.0), o = positionOf(true, opacities, 2.0);
            opacity = !(c <= o && c <= 1.0);
        }
        const DynArray<int>& picked = opacity ? opacities : colors;
        const int count = gradient_->stops(opacity).count();
        const int from = forward ? picked[picked.count() - 1] : picked[0];
        // Wraps within the one kind: going back from index 0 of 4 gives (0 + 3) % 4 = 3.
        index = (from + (forward ? 1 : count - 1)) % count;
    }
    if (gradient_->stops(opacity).count() == 0) return afterKeyCommand(false);
    gradient_->selectStop(opacity, index, false);
    currentStop(opacity) = gradient_->stops(opacity)[index];
    (opacity ? currentOpacitySet_ : currentColorSet_) = true;
    afterKeyCommand(false);
}

void VellGradient::selectNextStop() {
    selectStepwise(true);
}

void VellGradient::selectPreviousStop() {
    selectStepwise(false);
}

void VellGradient::deleteSelectedStops() {
    if (gradient_ != nullptr) {
        for (bool opacity : {false, true}) {
            DynArray<ColorStop>& list = gradient_->stops(opacity);
            // Runs downwards, so that a removal shifts only indices already visited.
            for (int i = list.count() - 1; i >= 0; --i)
                if (list[i].selected) gradient_->removeStop(opacity, i);
        }
    }
    grabbed_ = false;
    afterKeyCommand(true);
}

void VellGradient::nudgeSelectedRight(double step, bool tenTimes) {
    if (gradient_ == nullptr) return afterKeyCommand(true);
    const double s = tenTimes ? 10.0 * step : step;
    double m = -1.0;
    for (bool opacity : {false, true})
        for (double p : gradient_->selectedPositions(opacity)) m = std::max(m, p);
    if (m >= 0.0) {
        // The rightmost selected stop limits the shift, and the selected stops of both kinds move
        // by the same amount, which keeps their spacing: 0.5 and 0.95 with a step of 0.1 become
        // 0.55 and 1.0.
        const double by = std::min(m + s, 1.0) - m;
        for (bool opacity : {false, true}) {
            for (ColorStop& stop : gradient_->stops(opacity))
                if (stop.selected) stop.position += by;
            gradient_->sortStops(opacity);
        }
    }
    afterKeyCommand(true);
}

void VellGradient::nudgeSelectedLeft(double step, bool tenTimes) {
    if (gradient_ == nullptr) return afterKeyCommand(true);
    const double s = tenTimes ? 10.0 * step : step;
    double m = 2.0;
    for (bool opacity : {false, true})
        for (double p : gradient_->selectedPositions(opacity)) m = std::min(m, p);
    if (m <= 1.0) {
        // Zero or negative: with the leftmost at 0.03 and a step of 0.1 it is 0 - 0.03, so that
        // stop lands on 0.
        const double by = std::max(m - s, 0.0) - m;
        for (bool opacity : {false, true}) {
            for (ColorStop& stop : gradient_->stops(opacity))
                if (stop.selected) stop.position += by;
            gradient_->sortStops(opacity);
        }
    }
    afterKeyCommand(true);
}

void VellGradient::reverse() {
    if (gradient_ != nullptr) {
        for (bool opacity : {false, true}) {
            // 0.25 becomes 0.75, which leaves an ascending list descending until it is sorted
            // again.
            for (ColorStop& stop : gradient_->stops(opacity)) stop.position = 1.0 - stop.position;
            gradient_->sortStops(opacity);
        }
    }
    afterKeyCommand(true);
}

void VellGradient::selectAll() {
    if (gradient_ != nullptr) {
        for (bool opacity : {false, true}) {
            for (ColorStop& stop : gradient_->stops(opacity)) stop.selected = true;
            if (gradient_->stops(opacity).count() > 0) {
                currentStop(opacity) = gradient_->stops(opacity)[0];
                (opacity ? currentOpacitySet_ : currentColorSet_) = true;
            }
        }
    }
    afterKeyCommand(false);
}
