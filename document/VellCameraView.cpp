// A saved camera view and its block in the project file.
#include "document/VellCameraView.h"

#include "document/VellCameraManager.h"
#include "foundation/CommandIO.h"
#include "foundation/NameTable.h"
#include "shading/Camera.h"

#include <cmath>
#include <cstdio>

namespace {

// Holds a camera's placement and lens as plain values and moves them between a Camera and the
// project file. capture and applyTo exchange them with a camera, writeBody prints them as keyword
// lines, and the handlers here read those lines back one field at a time. Each handler receives
// the view as a CommandEnabler and reaches it through an unchecked cast, so the keyword table must
// serve only this class. Lines may come in a different order than they were written; the "Name"
// line is the one that hands the view to its manager.
VellCameraView& viewOf(CommandEnabler* object) {
    return *static_cast<VellCameraView*>(object);
}

// A value that is no finite number keeps the field's value; the stream notes it and the read goes on.
template <double VellCameraView::*Field>
int readReal(CommandIO* io, CommandEnabler* object) {
    double value = 0.0;
    if (io->readDouble(&value) != 0 || !std::isfinite(value)) return -1;
    viewOf(object).*Field = value;
    return 0;
}

template <Vector3 VellCameraView::*Field>
int readPoint(CommandIO* io, CommandEnabler* object) {
    double values[3];
    // All three coordinates are checked before the store, so a bad z leaves the old point whole
    // instead of joining new x and y to an old z.
    if (io->readVector3(values) != 0 || !std::isfinite(values[0]) || !std::isfinite(values[1]) ||
        !std::isfinite(values[2]))
        return -1;
    viewOf(object).*Field = Vector3{values[0], values[1], values[2]};
    return 0;
}

int readName(CommandIO* io, CommandEnabler* object) {
    char text[VellCameraView::kNameSize];
    if (io->readToken(text, sizeof text) != 0) return -1;
    VellCameraView& view = viewOf(object);
    view.setName(text);
    // adoptReadView gets nothing but the view, so the name must be in place before the call. A
    // view without a manager just keeps the name.
    if (view.manager() != nullptr) view.manager()->adoptReadView(&view);
    return 0;
}

int readLensType(CommandIO* io, CommandEnabler* object) {
    char text[CommandIO::tokenSize];
    if (io->readToken(text, sizeof text) != 0) return -1;
    viewOf(object).setLensType(text);
    return 0;
}

void fillViewKeywords(NameTable& table) {
    auto add = [&](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    using V = VellCameraView;
    // These words must match the ones writeBody prints; a keyword changed on one side only would
    // no longer bring its field back from a saved file.
    add("Name", readName);
    add("Lens-type", readLensType);
    add("Eye", readPoint<&V::eye>);
    add("Target", readPoint<&V::target>);
    add("Distance", readReal<&V::distance>);
    add("Tumble-left-right", readReal<&V::tumbleLeftRight>);
    add("Tumble-up-down", readReal<&V::tumbleUpDown>);
    add("Roll", readReal<&V::roll>);
    add("OrthoWidth", readReal<&V::orthoWidth>);
    add("end", CommandEnabler::handleEnd);
}

} // namespace

VellCameraView::VellCameraView(VellCameraManager* manager, Camera* camera, const char* name) : manager_(manager) {
    // The result is unused: the call has the table shared by all views set up along with the first
    // one.
    keywordTable();
    setName(name != nullptr ? name : kDefaultName);
    // Without a camera the fields keep their defaults, such as distance 100, orthoWidth 400 and
    // lens type "3".
    if (camera != nullptr) capture(*camera);
}

NameTable* VellCameraView::keywordTable() {
    static KeywordTable keywords(fillViewKeywords);
    return keywords.table();
}

void VellCameraView::setName(const char* name) {
    std::snprintf(name_, sizeof name_, "%s", name != nullptr ? name : "");
}

void VellCameraView::setLensType(const char* text) {
    std::snprintf(lensType_, sizeof lensType_, "%s", text != nullptr ? text : "");
}

void VellCameraView::capture(const Camera& camera) {
    setLensType(camera.lensType());
    eye = camera.eye();
    target = camera.target();
    distance = camera.distance();
    tumbleLeftRight = camera.tumbleLeftRight();
    tumbleUpDown = camera.tumbleUpDown();
    roll = camera.roll();
    orthoWidth = camera.orthoWidth();
}

// Sets every value that capture takes, so the two must stay in step. A new field also needs a
// keyword and a line in writeBody.
void VellCameraView::applyTo(Camera& camera) const {
    camera.setEye(eye);
    camera.setLensType(lensType_);
    camera.setTarget(target);
    camera.setDistance(distance);
    camera.setTumbleLeftRight(tumbleLeftRight);
    camera.setTumbleUpDown(tumbleUpDown);
    camera.setRoll(roll);
    camera.setOrthoWidth(orthoWidth);
}

int VellCameraView::writeBody(CommandIO* io) {
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s", name_);
    // Escaping changes the buffer in place, so it works on a copy and the view keeps its raw name.
    escapeQuotes(name, sizeof name);
    io->writeFormattedLine("Name \"%s\"\n", name);
    // A lens type is a preset number or "#" and a focal length; one read from a damaged file may hold a quote,
    // which must not end the line's text early.
    char lensType[kLensTypeSize * 2];
    // Eleven characters that each grew to two would need 22 bytes and the zero, which the 24 bytes
    // of this buffer hold.
    std::snprintf(lensType, sizeof lensType, "%s", lensType_);
    escapeQuotes(lensType, sizeof lensType);
    io->writeFormattedLine("Lens-type \"%s\"\n", lensType);
    // %lf prints six decimals, so 0.12345678 is saved as 0.123457 and reads back as that.
    io->writeFormattedLine("Eye %lf %lf %lf\n", eye.x, eye.y, eye.z);
    io->writeFormattedLine("Target %lf %lf %lf\n", target.x, target.y, target.z);
    io->writeFormattedLine("Distance %lf\n", distance);
    io->writeFormattedLine("Tumble-left-right %lf\n", tumbleLeftRight);
    io->writeFormattedLine("Tumble-up-down %lf\n", tumbleUpDown);
    io->writeFormattedLine("Roll %lf\n", roll);
    io->writeFormattedLine("OrthoWidth %lf\n", orthoWidth);
    return 0;
}
