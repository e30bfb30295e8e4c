#pragma once

#include "foundation/Matrix4.h"
#include "render/image/ImageBuffer.h"
#include "render/raster/NearestDepthBlocks.h"
#include "shading/LightShadowMap.h"

#include <vector>

// The depth picture of the scene as one light sees it, kept by the frame for one software render. Red holds
// the occluder depth along the light's view axis (0 where nothing was rasterized), alpha the occluder's
// weight. Shading asks it how much of a point is lit through a percentage-closer lookup over a Gaussian
// kernel whose width follows the light's shadow softness.
class ShadowMap : public ImageBuffer, public LightShadowMap {
public:
    // Softness is clamped to the range the light's setting offers (1 to 20), so a hand-edited file can neither
    // make an empty kernel nor one that costs thousands of reads per shaded sample.
    static constexpr int kMinSoftness = 1;
    static constexpr int kMaxSoftness = 20;

    // A zero-filled float picture; the matrix is the shadow camera's world matrix and is kept inverted.
    ShadowMap(bool isDirectional, const Matrix4& cameraWorld, int width, int height, int softness);

    bool isDirectional() const { return isDirectional_; }
    double projectionScale() const { return projectionScale_; }
    void setProjectionScale(double scale) { projectionScale_ = scale; }
    // World to light space.
    const Matrix4& lightMatrix() const override { return lightMatrix_; }
    int width() const override { return ImageBuffer::width(); }
    int height() const override { return ImageBuffer::height(); }

    // A spot light's map: the outer half angle of its cone in degrees and the light camera's lens, which scales
    // light-space x / depth into map units.
    void setConeAngle(double degrees) { coneAngle_ = degrees; }
    double coneAngle() const { return coneAngle_; }
    double focalScale() const override { return projectionScale_; }
    // A directional light's map: the light-space rectangle it covers and its depth range (all zero for spots).
    void setOrthoBounds(double left, double bottom, double nearDepth, double right, double top, double farDepth);
    void orthoBounds(double& left, double& bottom, double& right, double& top) const override;
    float litFraction(int x, int y, const Receiver& receiver) const override {
        return static_cast<float>(shadowLookup(x, y, receiver));
    }

    void setLightBounds(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
    void lightBounds(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ) const;

    // Takes a rectangle of rasterized depths into the bounds, widened by the filter size on each side, since
    // a kernel centred that far away still reaches it.
    void includeRasterized(double minX, double maxX, double minY, double maxY);
    void pixelBounds(double& minX, double& maxX, double& minY, double& maxY) const;

    // Notes the nearest depth of each block of texels, once the depth pass has filled the map and before
    // shading reads it: a lookup whose kernel lies wholly behind the point is then answered from the blocks.
    // Writing texels afterwards needs another call.
    void summarizeDepths();

    int filterSize() const { return filterSize_; }
    const float* kernel() const { return kernel_.data(); }

    // The fraction of light (0 to 1) reaching a point whose map pixel is (x, y) and whose depth along the
    // light axis is depth, on a surface facing the light square on.
    double shadowLookup(int x, int y, double depth) const {
        return shadowLookup(x, y, Receiver{depth, 0.0, 0.0, depth});
    }
    // The same on a slanting surface: every map pixel of the kernel is compared with the surface's depth there.
    double shadowLookup(int x, int y, const Receiver& receiver) const;

private:
    void buildKernel();
    bool readTexel(int x, int y, float& depth, float& weight) const;

    bool isDirectional_ = false;
    double projectionScale_ = 1.0;
    double pixelMinX_ = 1e20, pixelMaxX_ = -1e20, pixelMinY_ = 1e20, pixelMaxY_ = -1e20;
    Matrix4 lightMatrix_;
    double lightBounds_[6] = {};
    double orthoBounds_[6] = {};
    double coneAngle_ = 0.0;
    int filterSize_ = 1;
    std::vector<float> kernel_;
    NearestDepthBlocks nearestDepths_;
};
