// The two fragment programs of a target: the scale of an average, and the final composite of
// the picture over a background texture.
#include <cstring>

#include "render/gl/GLEntryPoints.h"
#include "render/gl/ViewGL.h"

namespace {

// Texture 0 (rectangle, coordinates 0) times local parameter 0.
constexpr const char* kScaleProgram = "!!ARBfp1.0\n"
                                      "TEMP samp1;\n"
                                      "TEX samp1, fragment.texcoord[0], texture[0], RECT;\n"
                                      "MUL result.color, samp1, program.local[0];\n"
                                      "END\n";

// Texture 0 (rectangle, coordinates 0) over texture 2 (2D, coordinates 2) scaled by local
// parameter 0: samp1 + samp2 x (1 - samp1 alpha).
constexpr const char* kCompositeUnderProgram = "!!ARBfp1.0\n"
                                               "TEMP samp1;\n"
                                               "TEMP samp2;\n"
                                               "TEMP uncovered;\n"
                                               "TEX samp1, fragment.texcoord[0], texture[0], RECT;\n"
                                               "TEX samp2, fragment.texcoord[2], texture[2], 2D;\n"
                                               "MUL samp2, samp2, program.local[0];\n"
                                               "SUB uncovered, {1.0, 1.0, 1.0, 1.0}, samp1.w;\n"
                                               "MAD result.color, samp2, uncovered, samp1;\n"
                                               "END\n";

} // namespace

GLuint ViewGL::loadProgram(GLuint& name, const char* text) {
    if (name) return name;
    const GLEntryPoints& e = glEntryPoints();
    if (!e.glGenProgramsARB || !e.glBindProgramARB || !e.glProgramStringARB) return 0;
    e.glGenProgramsARB(1, &name);
    e.glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, name);
    e.glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(std::strlen(text)),
                         text);
    return name;
}

GLuint ViewGL::scaleProgram() {
    return loadProgram(scaleProgram_, kScaleProgram);
}

GLuint ViewGL::compositeUnderProgram() {
    return loadProgram(compositeUnderProgram_, kCompositeUnderProgram);
}
