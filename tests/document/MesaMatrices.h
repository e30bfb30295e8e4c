// An offscreen Mesa context for one test, with GLU's look-at and perspective read back as matrices: the outside
// reference for where a camera places points.
#pragma once

#include <GL/osmesa.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <vector>

class MesaMatrices {
public:
    MesaMatrices() : pixels_(kSize * kSize * 4) {
        context_ = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
        ok_ = context_ != nullptr && OSMesaMakeCurrent(context_, pixels_.data(), GL_UNSIGNED_BYTE, kSize, kSize);
    }
    ~MesaMatrices() {
        if (context_ == nullptr) return;
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        OSMesaDestroyContext(context_);
    }
    MesaMatrices(const MesaMatrices&) = delete;
    MesaMatrices& operator=(const MesaMatrices&) = delete;

    bool ok() const { return ok_; }

    // gluLookAt's model-view matrix, column-major.
    static std::array<double, 16> lookAt(const double eye[3], const double target[3], const double up[3]) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye[0], eye[1], eye[2], target[0], target[1], target[2], up[0], up[1], up[2]);
        return read(GL_MODELVIEW_MATRIX);
    }
    // gluPerspective's projection matrix, column-major.
    static std::array<double, 16> perspective(double fovy, double aspect, double nearClip, double farClip) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fovy, aspect, nearClip, farClip);
        return read(GL_PROJECTION_MATRIX);
    }

private:
    static constexpr int kSize = 16;
    static std::array<double, 16> read(GLenum which) {
        std::array<double, 16> m{};
        glGetDoublev(which, m.data());
        return m;
    }

    OSMesaContext context_ = nullptr;
    std::vector<unsigned char> pixels_;
    bool ok_ = false;
};
