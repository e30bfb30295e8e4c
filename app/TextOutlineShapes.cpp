// The text command's outline mode and the vector canvas's road to it.
#include "app/TextOutlineShapes.h"

#include "app/OrvalisApp.h"
#include "app/TextGlyphPlacement.h"
#include "app/VellObjectManager.h"
#include "extrude/Profile.h"
#include "foundation/Bounds2.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/VectorToolState.h"

#include <vector>

// Works in two passes, because the centre of the block is known only after the last character. The
// first places each outline and gathers the common bounds, the second moves the outlines and
// appends their contours. Shapes already in the array stay.
void collectTextOutlineShapes(const TextBlock& block, DynArray<CompositeCurve2>& shapes) {
    const double shift = textBlockShift(block);
    const double* origin = block.origin();
    std::vector<InputProfile2> outlines;
    Bounds2 bounds;
    for (int k = 0; k < block.charCount(); ++k) {
        const TextChar& character = *block.charAt(k);
        if (character.isSeparator()) continue;
        const TextAttr* run = block.attributeOf(k);
        const orvalis::Font* font = run ? block.fontOfRun(*run) : nullptr;
        const GlyphPlacement place = placeCharacter(character, run, font, shift, block.topBaseline());
        InputProfile2 outline = placedCharacterOutline(character, font, place);
        outline.translate(origin[0], origin[1]);
        const Bounds2 box = Profile::outlineBox(outline, true);
        // An outline without extent, such as a line break's, has xmin above xmax and must not
        // stretch the bounds.
        if (box.xmin <= box.xmax) {
            bounds.extendByPoint(box.xmin, box.ymin);
            bounds.extendByPoint(box.xmax, box.ymax);
        }
        outlines.push_back(std::move(outline));
    }
    // A centred block stands about its origin, as its character objects do.
    double dx = 0, dy = 0;
    // Bounds that took in no point would give a meaningless centre, so dx and dy then stay 0.
    // Otherwise the middle of the bounds goes to the origin: with the origin at 0 and bounds from
    // 10 to 110 the centre is 60 and dx is -60.
    if (block.isCentred() && bounds.xmin <= bounds.xmax) {
        dx = origin[0] - (bounds.xmin + bounds.xmax) / 2.0;
        dy = origin[1] - (bounds.ymin + bounds.ymax) / 2.0;
    }
    for (InputProfile2& outline : outlines) {
        outline.translate(dx, dy);
        for (const CompositeCurve2& shape : outline.shapes) shapes.append(shape);
    }
}

// The hook captures nothing and looks up the application at each call, so it can be connected
// before an application exists. It answers false without an application or object manager, and
// also when the command left no shapes.
void connectTextOutlineTool(VectorToolHooks& hooks) {
    hooks.textOutlines = [](const Vector3& at, DynArray<CompositeCurve2>& shapes) {
        OrvalisApp* app = OrvalisApp::instance();
        VellObjectManager* objects = app ? app->objectManager() : nullptr;
        if (objects == nullptr) return false;
        TextOutlineRecord record;
        const double position[3] = {at.x, at.y, at.z};
        // The record is a local variable filled through its address, so the shapes must be in it
        // by the time the command returns.
        objects->createTextObject(nullptr, position, true, &record, false);
        for (const CompositeCurve2& shape : record.shapes) shapes.append(shape);
        return !record.shapes.isEmpty();
    };
}
