// The minimal program the view repaint benchmarks are measured beside keeps every preview triangle (or, for a wire
// view, every polygon outline) of a title in world space in one vertex and one index buffer. It calls the buffer
// functions directly, as Mesa exports them: an including file defines GL_GLEXT_PROTOTYPES before its first include.
#pragma once

#include <vector>

#include "foundation/Matrix4.h"
#include "geometry/PackedObjDB.h"
#include "platform/gl/OpenGL.h"
#include "geometry/DisplayBatches.h"

struct WorldMeshBuffers {
    std::vector<PackedVertex> vertices;
    std::vector<GLuint> indices;

    // The mesh's vertices moved by its world matrix, and its triangles as the display batches index them.
    void append(const PackedObjDB& mesh, const Matrix4& world) {
        const GLuint base = static_cast<GLuint>(vertices.size());
        appendVertices(mesh, world);
        DisplayBatchList batches;
        buildDisplayBatches(mesh, batches);
        for (GLuint index : batches.indices) indices.push_back(base + index);
    }

    // The closed outline of each polygon the display batches hold, as line segments: what a wire view draws.
    void appendOutlines(const PackedObjDB& mesh, const Matrix4& world) {
        const GLuint base = static_cast<GLuint>(vertices.size());
        appendVertices(mesh, world);
        DisplayBatchList batches;
        buildDisplayBatches(mesh, batches);
        DisplayLoops loops;
        collectDisplayLoops(mesh, batches, loops);
        for (size_t i = 0; i < loops.cornerCounts.size(); ++i) {
            const int* corners = &mesh.indices[loops.firstIndices[i]];
            const int n = loops.cornerCounts[i];
            for (int k = 0; k < n; ++k) {
                indices.push_back(base + static_cast<GLuint>(corners[k]));
                indices.push_back(base + static_cast<GLuint>(corners[(k + 1) % n]));
            }
        }
    }

    // Two new buffers holding the vertices and the indices; answers the index count.
    GLsizei upload(GLuint buffers[2]) const {
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        return static_cast<GLsizei>(indices.size());
    }

private:
    void appendVertices(const PackedObjDB& mesh, const Matrix4& world) {
        for (int i = 0; i < mesh.vertices.count(); ++i) {
            PackedVertex v = mesh.vertices[i];
            const Vector3 p = world.transformPoint(Vector3(v.x, v.y, v.z));
            v.x = static_cast<float>(p.x), v.y = static_cast<float>(p.y), v.z = static_cast<float>(p.z);
            vertices.push_back(v);
        }
    }
};
