#pragma once

#include <cstdint>

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/DynArray.h"
#include "foundation/Matrix4.h"
#include "foundation/RGBAColor.h"
#include "foundation/Transform.h"
#include "shading/VellShaderParam.h"

class NameTable;
class SceneX;

// A texture pattern: maps the footprint of one shaded sample (a rectangle of texture space, the unit square)
// and a time to a colour. Seven kinds fill the colour and alpha layers of material channels. The base holds
// the kind, the placement of the pattern in texture space with its matrix, and the default answer of every
// operation.
//
// Evaluation runs on all render workers at once: it must only read the shader. Kinds that build tables do so
// when their settings change.
class Shader : public CommandEnabler {
public:
    enum Kind : int32_t {
        kBase = 1,
        kColor = 2,
        kImage = 3,
        kGradient = 4,
        kNoisePerlin = 5,
        kNoiseWorley = 6,
        kGrid = 7,
        kLayerMap = 8,
    };

    Shader();
    ~Shader() override = default;

    // A new default shader of the class named by a file's class keyword, or null for a name it does not know.
    static Shader* createByClassName(const char* className);

    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "Shader"; }

    virtual void copyFrom(const Shader& other);
    // Kind, transform flag and exact pivot, translate, rotate and scale; the order texts do not count.
    bool equalsBase(const Shader& other) const;
    virtual void relinkToScene(SceneX* target, SceneX* source, int copyMode);
    virtual bool sameSettings(const Shader& other) const { return equalsBase(other); }
    virtual Shader* clone() const = 0;
    virtual const char* shortName() const = 0;
    virtual const char* displayName() const = 0;
    virtual const char* editorHint() const = 0;
    virtual void reset() {}
    virtual bool hasEditor() const = 0;
    // Opens the kind's editor on the user-interface thread; whether the shader changed.
    virtual bool openEditor(void* parentWindow, int role, int option);
    // Takes the values of its editor's rows; kinds without a row editor take nothing.
    virtual void applyEditorRows(VellShaderParamRows&) {}
    // The colour of a footprint (corners after this shader's placement), straight unless the kind says so.
    virtual RGBAColor& evaluate(RGBAColor& out, bool greyscale, double uMin, double vMin, double uMax, double vMax,
                                double time, bool pointSample) const = 0;
    virtual void textureSize(int& width, int& height) const;
    virtual double movieDuration() const { return 0.0; }
    virtual bool isLayerMap() const { return false; }
    virtual bool usesLayer(int) const { return false; }
    virtual bool isImageMissing() const { return false; }
    virtual void collectMissingFiles(DynArray<AString>&) const {}
    virtual void attachToScene(SceneX*) {}
    virtual void markUsed() {}
    virtual bool equalsValue(const Shader& other) const { return sameSettings(other); }

    // Stores the placement and derives the texture matrix: centre the square, translate, turn by the negated
    // angles, scale, and move back. The pivot and the orders take no part.
    void setTransform(const Transform& transform);

    int32_t shaderKind = kBase;
    bool hasTransform = false;
    Transform transform{"trs", "xyz"};
    Matrix4 textureMatrix;

    // Each kind keeps its own keyword table, which starts with the base keywords "transform" and "end".
    static void fillBaseKeywords(NameTable& table);
};

// Luminance weights of the shading code (single-precision values that sum to 1).
inline float shadingLuminance(float r, float g, float b) {
    return 0.37333333f * r + 0.32f * g + 0.30666667f * b;
}
