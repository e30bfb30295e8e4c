// A small offscreen Mesa context with the fixed-function matrix stack, current for one test: the outside
// reference for projections, un-projection and selection.
#pragma once

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <vector>

namespace cameratest {

class MesaOracle {
public:
    MesaOracle(int width = 64, int height = 64) : pixels_(static_cast<size_t>(width) * height * 4) {
        context_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        ok_ = context_ && OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, width, height);
        if (ok_) glViewport(0, 0, width, height);
    }
    ~MesaOracle() {
        if (context_) {
            OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
            OSMesaDestroyContext(context_);
        }
    }
    MesaOracle(const MesaOracle&) = delete;
    MesaOracle& operator=(const MesaOracle&) = delete;

    bool ok() const { return ok_; }

    // The projection matrix Mesa holds, column-major as OpenGL returns it.
    static std::vector<double> projection() {
        std::vector<double> m(16);
        glGetDoublev(GL_PROJECTION_MATRIX, m.data());
        return m;
    }

private:
    OSMesaContext context_ = nullptr;
    std::vector<unsigned char> pixels_;
    bool ok_ = false;
};

} // namespace cameratest
