#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"

#include <atomic>
#include <cstdint>

// The placement of a thing in its parent's space: pivot, translation, rotation angles in degrees and scale
// factors, applied in a three-letter transform order ("trs": scale, then rotate, both about the pivot, then
// translate) with the rotation built in a three-letter rotation order ("xyz", or "zyx" for cameras and lights).
//
// The matrix is rebuilt only when a value changed and read; a matrix given directly is taken apart into values
// only when a value is first read. Even reading can therefore change the object: a transform must not be shared
// across threads.
class Transform {
public:
    explicit Transform(const char* transformOrder = "trs", const char* rotationOrder = "xyz");
    // Values derived at once from the matrix (translation = row 3 minus the pivot; no orthonormalisation).
    static Transform fromMatrix(const Matrix4& matrix, const Vector3& pivot, const char* transformOrder = "trs",
                                const char* rotationOrder = "xyz");
    // The rotation and scale fromMatrix derives, without building a transform: for callers that decompose
    // thousands of matrices and need no more.
    static void rotationAndScaleOf(const Matrix4& matrix, const char* rotationOrder, Vector3& rotate, Vector3& scale);

    Transform(const Transform&) = default;
    // Taking another transform's values is a move of whatever this one places.
    Transform& operator=(const Transform& source) {
        notePlacementChange();
        copyFrom(source);
        return *this;
    }

    // Moves whenever any transform's values may have changed (every setter, reset, a matrix other than the held
    // one, an assignment): caches of placements derived from transforms stay valid while it stands. One counter
    // for the process, since a node's placement may hang on nodes of any scene; never observable otherwise.
    static uint64_t placementEpoch() { return placementEpoch_.load(std::memory_order_relaxed); }
    static void notePlacementChange() { placementEpoch_.fetch_add(1, std::memory_order_relaxed); }

    Transform assignAndCopy(const Transform& source) {
        *this = source;
        return *this;
    }
    // Back to the values of construction, keeping both orders.
    void reset();

    const Vector3& pivot() const;
    const Vector3& translate() const;
    const Vector3& rotate() const;
    const Vector3& scale() const;
    void setPivot(const Vector3& v);
    void setTranslate(const Vector3& v);
    void setRotate(const Vector3& v);
    void setScale(const Vector3& v);
    // Translation, rotation and scale at once: what the three setters give one after another, with one move of
    // the placement counter instead of three (callers placing thousands of records feel each move).
    void setPlacement(const Vector3& translate, const Vector3& rotate, const Vector3& scale);

    // Order texts keep at most three characters: longer texts from damaged files are cut.
    void setTransformOrder(const char* order);
    void setRotationOrder(const char* order);
    const char* transformOrder() const { return transformOrder_; }
    const char* rotationOrder() const { return rotationOrder_; }

    const Matrix4& matrix() const;
    void setMatrix(const Matrix4& m);
    void decompose() const;
    void rotationMatrix(Matrix4& out) const;

    // Component by component (pivot only with the flag); a difference equal to the tolerance still counts as
    // equal. Angles are compared as they are: 0 and 360 differ.
    bool nearlyEquals(const Transform& other, bool comparePivot, double tolerance) const;
    bool equals(const Transform& other) const { return nearlyEquals(other, true, 0.0); }

    // A fresh "trs"/"xyz" transform between this (t = 0) and other (t = 1); with wrapAngles the rotation takes
    // the shorter way round.
    void interpolate(Transform& out, const Transform& other, double t, bool wrapAngles) const;
    // A fresh "trs"/"xyz" transform whose rotation looks from this transform's position to the target's.
    void aimAt(Transform& out, const Transform& target, bool usePivot, bool setScale) const;

private:
    void copyFrom(const Transform& source);
    static void copyOrder(char (&field)[4], const char* order);
    void leaveMatrixSet() const {
        if (decompositionPending_) decompose();
    }
    void buildMatrix() const;
    Vector3 recoverTranslation() const;

    // Lazily derived state, changed by const readers.
    mutable Vector3 pivot_;
    mutable Vector3 translate_;
    mutable Vector3 rotate_;
    mutable Vector3 scale_{1.0, 1.0, 1.0};
    mutable bool decompositionPending_ = false;
    mutable Matrix4 matrix_;
    mutable bool matrixDirty_ = true;
    char transformOrder_[4] = "trs";
    char rotationOrder_[4] = "xyz";

    static inline std::atomic<uint64_t> placementEpoch_{1};
};
