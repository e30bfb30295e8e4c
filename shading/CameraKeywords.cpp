// The camera's scene-text keywords and the names of its modes and projections.
#include "foundation/CommandIO.h"
#include "shading/Camera.h"
#include "shading/KeywordSetters.h"

namespace {

// The cast is unchecked, so the handlers below may be registered only in tables of classes derived
// from Camera.
Camera* asCamera(CommandEnabler* object) {
    return static_cast<Camera*>(object);
}

// The setter is a template argument, which gives each keyword a plain function of its own with the
// signature the table takes and no state to carry.
template <auto Setter>
int readDouble(CommandIO* io, CommandEnabler* object) {
    return keywordsetters::readDouble<Camera, Setter>(io, object);
}

// The three numbers are read before the setter is called, so a failed read returns -1 and leaves
// the camera's vector as it was. The call through the member pointer is still virtual and reaches
// an override.
int readVector(CommandIO* io, CommandEnabler* object, void (Camera::*setter)(const Vector3&)) {
    double v[3];
    if (io->readVector3(v) != 0) return -1;
    (asCamera(object)->*setter)(Vector3(v[0], v[1], v[2]));
    return 0;
}

int readEye(CommandIO* io, CommandEnabler* object) {
    return readVector(io, object, &Camera::setEye);
}
int readTarget(CommandIO* io, CommandEnabler* object) {
    return readVector(io, object, &Camera::setTarget);
}

int readLensType(CommandIO* io, CommandEnabler* object) {
    char token[CommandIO::tokenSize];
    if (io->readToken(token, sizeof token) != 0) return -1;
    // The setter shortens the token to its field: "panoramic" is kept as "panoram".
    asCamera(object)->setLensType(token);
    return 0;
}

int readClip(CommandIO* io, CommandEnabler* object) {
    double nearClip, farClip;
    // Neither distance is stored unless both were read; after a failure on the first, the second
    // is not attempted.
    if (io->readDouble(&nearClip) != 0 || io->readDouble(&farClip) != 0) return -1;
    asCamera(object)->setClip(nearClip, farClip);
    return 0;
}

} // namespace

// writeBody prints these names and readChoice receives this same function for reading, so both
// directions share one spelling. Changing a name makes scene texts written earlier unreadable for
// that mode. A number outside the enumeration is named like kTransform, which matches how
// transform() treats it.
const char* Camera::modeText(int mode) {
    switch (mode) {
    case kOrbit: return "ORBIT";
    case kHandheld: return "HANDHELD";
    case kLookAt: return "LOOKAT";
    default: return "TRANSFORM";
    }
}

const char* Camera::projectionText(int projection) {
    // Any value but kOrthographic counts as perspective, the same split that frameMatrix and
    // baseExtent make.
    return projection == kOrthographic ? "ORTHOGRAPHIC" : "PERSPECTIVE";
}

// The names here and the lines in writeBody form one format: a new setting needs an entry in both,
// with its values in the same order.
void Camera::registerCameraKeywords(NameTable& table) {
    using keywordsetters::readChoice;
    using keywordsetters::readSwitch;
    // The first and last enumerators bound the choice, so a mode added outside that range also
    // needs a change here.
    registerKeywordIn(table, "mode", readChoice<Camera, &Camera::setMode, &Camera::modeText, kOrbit, kTransform>);
    registerKeywordIn(table, "lens-type", readLensType);
    registerKeywordIn(table, "projection",
                      readChoice<Camera, &Camera::setProjection, &Camera::projectionText, kPerspective, kOrthographic>);
    registerKeywordIn(table, "aspect", readDouble<&Camera::setAspect>);
    // The lens and aperture setters can refuse a value; most of the other number setters store
    // what they are given.
    registerKeywordIn(table, "lens", readDouble<&Camera::setLens>);
    registerKeywordIn(table, "aperture", readDouble<&Camera::setAperture>);
    registerKeywordIn(table, "clip", readClip);
    registerKeywordIn(table, "eye", readEye);
    registerKeywordIn(table, "target", readTarget);
    registerKeywordIn(table, "distance", readDouble<&Camera::setDistance>);
    registerKeywordIn(table, "tumble-left-right", readDouble<&Camera::setTumbleLeftRight>);
    registerKeywordIn(table, "tumble-up-down", readDouble<&Camera::setTumbleUpDown>);
    registerKeywordIn(table, "roll", readDouble<&Camera::setRoll>);
    registerKeywordIn(table, "ortho-width", readDouble<&Camera::setOrthoWidth>);
    registerKeywordIn(table, "under-scan", readDouble<&Camera::setUnderScan>);
    registerKeywordIn(table, "scale-vertically", readSwitch<Camera, &Camera::setScaleVertically>);
    registerKeywordIn(table, "depth-of-field", readSwitch<Camera, &Camera::setDepthOfField>);
    registerKeywordIn(table, "focus-distance", readDouble<&Camera::setFocusDistance>);
    // The setter holds the number to its range, so a text that says 250 gives a blur of 100.
    registerKeywordIn(table, "focus-blur", readDouble<&Camera::setFocusBlur>);
    // Registered with the camera keywords, so a table filled by this function needs no entry of
    // its own to close the block.
    registerKeywordIn(table, "end", &CommandEnabler::handleEnd);
}

void Camera::registerKeywords(NameTable& table) {
    registerNodeKeywords(table);
    registerCameraKeywords(table);
}

int Camera::writeBody(CommandIO* io) {
    // The node's lines come first, and a failure there ends the writing before any camera line.
    int result = DAGNode::writeBody(io);
    if (result != 0) return result;
    io->writeFormattedLine("mode %s\n", modeText(mode()));
    // An empty text is written quoted so that the line still carries its one token.
    if (lensType()[0] != '\0')
        io->writeFormattedLine("lens-type %s\n", lensType());
    else
        io->writeFormattedLine("lens-type \"\"\n");
    io->writeFormattedLine("projection %s\n", projectionText(projection()));
    io->writeFormattedLine("aspect %lf\n", aspect());
    // The field of view has no line of its own, since it follows from the lens and the aperture.
    // Numbers are written with six decimals, so 0.1234567 comes back as 0.123457.
    io->writeFormattedLine("lens %lf\n", lens());
    io->writeFormattedLine("aperture %lf\n", aperture());
    // Near before far, the order in which readClip takes them.
    io->writeFormattedLine("clip %lf %lf\n", nearClip(), farClip());
    io->writeFormattedLine("eye %lf %lf %lf\n", eye().x, eye().y, eye().z);
    io->writeFormattedLine("target %lf %lf %lf\n", target().x, target().y, target().z);
    // This reads the field itself, so an override of distance() does not change what is written.
    io->writeFormattedLine("distance %lf\n", distance_);
    io->writeFormattedLine("tumble-left-right %lf\n", tumbleLeftRight());
    io->writeFormattedLine("tumble-up-down %lf\n", tumbleUpDown());
    io->writeFormattedLine("roll %lf\n", roll());
    io->writeFormattedLine("ortho-width %lf\n", orthoWidth());
    io->writeFormattedLine("under-scan %lf\n", underScan());
    // Switches are written as 1 or 0 and read back through readSwitch.
    io->writeFormattedLine("scale-vertically %i\n", scaleVertically() ? 1 : 0);
    io->writeFormattedLine("depth-of-field %i\n", depthOfField() ? 1 : 0);
    io->writeFormattedLine("focus-distance %lf\n", focusDistance());
    io->writeFormattedLine("focus-blur %lf\n", focusBlur());
    return 0;
}
