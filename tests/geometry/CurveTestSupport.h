/*
 * Blocks travel through real files in both directions. writeBlockText lets an object write itself
 * through an AFileIO into a TempFile and returns the bytes; readBlockText puts text into another
 * TempFile, consumes "begin" and the class name itself, and leaves the rest to readObject. Both
 * open their stream on a TestRoot, which adds no keywords of its own. The builders produce plain
 * values that pathOf copies into a path, by default marking joints and closure. RecordingShape
 * hands out list positions as indexes, so points, normals and texture coordinates must be added
 * before the loop that names them.
 */
#pragma once

// Helpers shared by the curve tests: keyword round trips through real files, curve builders, and a shape
// target that records what the flattening emits.

#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "foundation/NameTable.h"
#include "geometry/CompositeCurve2.h"
#include "geometry/Curve2.h"
#include "geometry/Geo2Interface.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace curvetest {

// A file in the temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& stem = "curve") {
        static int serial = 0;
        // The process id keeps test programs running side by side apart, and the serial keeps
        // files of one process apart. Only the name is made here; the file appears with the first
        // write.
        path_ = "/tmp/kinemora_" + stem + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".txt";
    }
    ~TempFile() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }
    std::string contents() const {
        // Binary mode hands back the bytes unchanged, which byte-exact comparisons rely on. A file
        // that was never created gives an empty string.
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& text) const {
        std::ofstream out(path_, std::ios::binary);
        out << text;
    }

private:
    std::string path_;
};

// The root of a test stream: it has no keywords of its own.
class TestRoot : public CommandEnabler {
public:
    int writeBody(CommandIO*) override { return 0; }
    NameTable* keywordTable() override {
        // One table serves all roots and outlives them, so the pointer returned stays valid after
        // a root is gone.
        static NameTable table(7);
        return &table;
    }
    const char* className() const override { return "TestRoot"; }
};

// The object's block as the file stores it ("begin <class>" ... "end <class>").
inline std::string writeBlockText(CommandEnabler& object, int* result = nullptr) {
    TempFile file("write");
    TestRoot root;
    {
        // The inner block ends the stream's life before the file is read, so contents() sees the
        // finished text and nothing is left in a buffer.
        AFileIO io(&root, false);
        io.openOutput(file.path());
        int r = object.writeBlock(&io);
        // The text is returned even when writing failed, so a caller that cares about failure must
        // pass result.
        if (result) *result = r;
        io.closeOutput();
    }
    return file.contents();
}

// Reads a block written by writeBlockText into object; 0 on success.
inline int readBlockText(const std::string& text, CommandEnabler& object) {
    TempFile file("read");
    file.write(text);
    TestRoot root;
    AFileIO io(&root, false);
    if (io.openInput(file.path()) != 0) return -1;
    char token[256];
    if (io.readToken(token, sizeof token) != 0 || std::string(token) != "begin") return -1;
    // The class name must match the receiving object, so a Curve2 block cannot be read into a
    // path. This check and the two before it return -1, the same value the tests expect from a
    // failed readObject.
    if (io.readToken(token, sizeof token) != 0 || std::string(token) != object.className()) return -1;
    return io.readObject(&object);
}

inline CurvePoint anchor(double x, double y) {
    return CurvePoint(x, y);
}

inline CurvePoint handle(double x, double y, int16_t type = CurvePoint::HANDLE_FIXED) {
    CurvePoint p(x, y);
    p.pType = type;
    return p;
}

inline Curve2 linear(std::initializer_list<Point2D> pts) {
    // Only type and points are filled in; length and flags keep their defaults until computeLength
    // or detectClosedCurves is called.
    Curve2 c;
    c.type = Curve2::Linear;
    for (const Point2D& p : pts) c.points.append(CurvePoint(p));
    return c;
}

// A Bezier curve whose inner points are handles and whose ends are anchors.
inline Curve2 bezier(std::initializer_list<Point2D> pts) {
    Curve2 c;
    c.type = Curve2::Bezier;
    int n = static_cast<int>(pts.size()), i = 0;
    for (const Point2D& p : pts) {
        CurvePoint cp(p);
        // With three points only index 1 becomes a handle; a single point counts as an end and
        // stays an anchor.
        if (i != 0 && i != n - 1) cp.pType = CurvePoint::HANDLE_FIXED;
        c.points.append(cp);
        ++i;
    }
    return c;
}

inline CompositeCurve2 pathOf(std::initializer_list<Curve2> curves, bool detect = true) {
    CompositeCurve2 path;
    for (const Curve2& c : curves) path.curves.append(c);
    // Pass false for detect to keep the curves' flags and the path's closed mark as they were
    // built.
    if (detect) path.detectClosedCurves();
    return path;
}

inline std::vector<Point2D> positionsOf(const Curve2& c) {
    std::vector<Point2D> out;
    for (const CurvePoint& p : c.points) out.push_back(p.position());
    return out;
}

// Records the loops a flattening emits.
class RecordingShape : public Geo2Interface {
public:
    struct Loop {
        int kind, material;
        std::vector<Point2D> points, normals, texCoords;
    };
    std::vector<Point2D> positions, normalsList, texCoordsList;
    std::vector<Loop> loops;

    int32_t addPosition(const Point2D& p) override {
        positions.push_back(p);
        return static_cast<int32_t>(positions.size() - 1);
    }
    int32_t addNormal(const Point2D& n) override {
        normalsList.push_back(n);
        return static_cast<int32_t>(normalsList.size() - 1);
    }
    int32_t addTexCoord(const Point2D& t) override {
        texCoordsList.push_back(t);
        return static_cast<int32_t>(texCoordsList.size() - 1);
    }
    int32_t addLoop(int32_t kind, int32_t material, int32_t pc, const int32_t* pi, int32_t nc, const int32_t* ni,
                    int32_t tc, const int32_t* ti) override {
        // Indexes are resolved to coordinates at once, so tests can compare points without knowing
        // the numbering. A list with count 0 is never touched, so its pointer does not matter
        // then.
        Loop loop{kind, material, {}, {}, {}};
        for (int i = 0; i < pc; ++i) loop.points.push_back(positions[pi[i]]);
        for (int i = 0; i < nc; ++i) loop.normals.push_back(normalsList[ni[i]]);
        for (int i = 0; i < tc; ++i) loop.texCoords.push_back(texCoordsList[ti[i]]);
        loops.push_back(loop);
        return static_cast<int32_t>(loops.size() - 1);
    }
};

} // namespace curvetest
