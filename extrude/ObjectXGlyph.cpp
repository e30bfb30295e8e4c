// What a glyph object (an extruded object whose face is the outline of a character of a text block) does
// differently: its bounds follow the character's advance and base line, and it can be made an ordinary object.
#include "extrude/ObjectX.h"
#include "extrude/ProfileCopies.h"
#include "extrude/ProfileI.h"
#include "extrude/ProfileT.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/InputProfile2.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <cstdio>

namespace {

// "Converted " and the name, made unique in the scene when it is taken.
void convertedName(SceneX* scene, const char* name, char (&out)[256]) {
    std::snprintf(out, sizeof out, "Converted %.240s", name);
    if (scene->nameTable().find(out)) scene->makeUniqueName(out);
}

} // namespace

TextChar* ObjectX::glyphCharacter() {
    SceneTextBlock* block = nullptr;
    if (!getGlyphTextBlock(&block)) return nullptr;
    auto* text = static_cast<TextBlock*>(block);
    int index = static_cast<ProfileT*>(faceProfile())->charIndex();
    return index >= 0 && index < text->charCount() ? text->charAt(index) : nullptr;
}

bool ObjectX::isSeparatorGlyph() {
    TextChar* character = glyphCharacter();
    return character && character->isSeparator();
}

int ObjectX::glyphCharIndex() {
    return getGlyphTextBlock(nullptr) ? static_cast<ProfileT*>(faceProfile())->charIndex() : -1;
}

void ObjectX::setGlyphCharIndex(int index) {
    if (getGlyphTextBlock(nullptr)) static_cast<ProfileT*>(faceProfile())->setCharIndex(index);
}

bool ObjectX::convertGlyph() {
    if (!getGlyphTextBlock(nullptr)) return false;
    Profile* glyph = faceProfile();
    char name[256];
    convertedName(scene(), glyph->name(), name);
    auto* stored = new ProfileI(scene(), name);
    if (InputProfile2* outline = glyph->inputProfile()) {
        stored->profilePort().setProfile(*outline);
        stored->refreshInputProfile();
    }
    setFaceByName(stored->name());
    convertedName(scene(), this->name(), name);
    return rename(name) == 0;
}

void ObjectX::setTextBlockOfficialName(const char* name) {
    SceneTextBlock* block = nullptr;
    if (!getGlyphTextBlock(&block)) return;
    auto* text = static_cast<TextBlock*>(block);
    text->setOfficialName(name);
    TextChar* character = glyphCharacter();
    if (!character) return;
    char objectName[256];
    std::snprintf(objectName, sizeof objectName, "%s", this->name());
    if (text->charObjectName(character->code, objectName)) rename(objectName);
}

// The copy gets a character of its own at the end of the block. A copy that would share the source's face
// profile (copy modes 0 and 5) gets a profile of its own first, so that the source keeps its character.
void ObjectX::copyGlyphCharacter(ObjectX* source) {
    TextChar* character = source->glyphCharacter();
    if (!character) return;
    auto* text = static_cast<ProfileT*>(source->faceProfile())->textBlock();
    Profile* mine = faceProfile();
    if (!mine || mine->classCode() != Profile::kCharacter) return;
    if (mine == source->faceProfile()) {
        mine = copyProfileInto(scene(), mine, 1);
        face_ = NameRef(&scene()->nameTable(), mine->name());
    }
    auto* copy = new TextChar();
    copy->assign(*character);
    text->appendChar(copy);
    static_cast<ProfileT*>(mine)->setCharIndex(text->charCount() - 1);
}

Bounds3 ObjectX::framingBounds() {
    Transform saved = transform();
    Bounds3 box = localBounds(0);
    if (TextChar* character = glyphCharacter()) {
        box.xmin = 0;
        box.xmax = character->charWidth;
    }
    transform().assignAndCopy(saved);
    return box;
}

Bounds3 ObjectX::groundedBounds(Vector3* centre, bool wholeObject) {
    TextChar* character = wholeObject ? nullptr : glyphCharacter();
    if (!character) return Object::groundedBounds(centre, wholeObject);
    Transform saved = transform();
    Bounds3 b = localBounds(0);
    if (centre) *centre = Vector3((b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2, (b.zmin + b.zmax) / 2);
    Bounds3 out;
    const double w = b.xmax - b.xmin, h = b.ymax - b.ymin, d = b.zmax - b.zmin;
    const double width = character->charWidth, baseY = character->baseY, shift = character->baseShift;
    if (width == 0) {
        out = Bounds3{-0.5, 0.5, 0, 0.5, -0.5, 0.5};
    } else {
        out.xmin = -w / 2;
        out.xmax = width - w / 2;
        if (b.ymin == 0 && b.ymax == 0) {
            out.ymin = 0;
            out.ymax = shift;
        } else {
            out.ymin = b.ymin - baseY;
            out.ymax = b.ymax - baseY + shift;
        }
        out.zmin = -d / 2;
        out.zmax = d / 2;
        if (centre) *centre = Vector3(0, shift + h / 2, 0);
    }
    transform().assignAndCopy(saved);
    return out;
}

// With notify every shape's selection is inverted (a shape newly selected gets all its points selected); without,
// the first shape becomes selected when none is, except on a lathe, whose face is its cross-section.
void ObjectX::onSelected(bool notify) {
    Profile* profile = faceProfile();
    InputProfile2* outline = profile ? profile->inputProfile() : nullptr;
    if (!outline || outline->shapeCount() == 0) return;
    bool found = false;
    for (int i = 0; i < outline->shapes.count(); ++i) {
        CompositeCurve2& shape = outline->shapes[i];
        if (shape.shapeSelected) {
            found = true;
            if (!notify) break;
            shape.shapeSelected = 0;
        } else if (notify) {
            shape.shapeSelected = 1;
            PointRefList points;
            shape.collectPoints(points, true);
        }
    }
    if (isLongExtrusion()) return;
    if (!notify && !found) outline->shapes[0].shapeSelected = 1;
}
