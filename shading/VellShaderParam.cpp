// The rows of a shader's parameter editor.
#include "shading/VellShaderParam.h"

VellShaderParam::VellShaderParam(Kind kind, const char* label, const char* helpText)
    : kind_(kind), label_(label != nullptr ? label : ""), helpText_(helpText != nullptr ? helpText : "") {}
