// ObjGeometryText: reads Wavefront OBJ geometry text into a mesh.
#include "geometry/ObjGeometryText.h"

#include "foundation/Matrix4.h"
#include "foundation/Vector3.h"
#include "geometry/GeometryInterface.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

// Turns OBJ text into mesh calls in one pass, without keeping a copy of the geometry. The file is
// taken in fixed-size blocks, pieces are joined into whole lines, and each line goes to a
// dispatcher that picks its handler by the first word. One state object lives for the whole read
// and carries the element counts, the current group and the current material from line to line.
// The order of lines therefore matters: an element can only name positions, texture coordinates
// and normals that came before it.
constexpr size_t kReadBufferSize = 512000;

struct ObjReadState {
    GeometryInterface* mesh = nullptr;
    // May be null, in which case positions go in as read.
    const Matrix4* matrix = nullptr;
    // Counted here because OBJ indices number the lines of each sort, however the mesh stores
    // them.
    int positions = 0, texCoords = 0, normals = 0;
    int group = 0;
    int material = 0;
    int smoothing = 0;
    // Group and material names in the order they were first met: a name's index is its position.
    std::unordered_map<std::string, int> groupNames;
    std::unordered_map<std::string, int> materialNames;
    // Scratch lists for one element, kept in the state so that their storage can be reused from
    // line to line.
    std::vector<int32_t> positionIndices, texCoordIndices, normalIndices;
};

const char* skipBlanks(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\r') ++s;
    return s;
}

// Up to `n` numbers; missing ones stay as given, and so do numbers that are not finite (nan, inf, overflows),
// which no outline or mesh could hold and no scene file could store.
int readNumbers(const char* s, double* values, int n) {
    int got = 0;
    while (got < n) {
        s = skipBlanks(s);
        char* end = nullptr;
        double v = std::strtod(s, &end);
        if (end == s) break;
        // A number that is not finite still takes up its place: "nan 2 3" leaves the first value
        // as given and sets the others to 2 and 3.
        if (std::isfinite(v)) values[got] = v;
        ++got;
        s = end;
    }
    return got;
}

// An OBJ index: 1-based, or negative relative to the elements read so far; -1 when it names none.
int32_t resolveIndex(const char* text, const char** end, int count) {
    char* stop = nullptr;
    errno = 0;
    long value = std::strtol(text, &stop, 10);
    *end = stop;
    // Overflow shows only in errno, which is why it is reset before the call.
    if (stop == text || errno == ERANGE) return -1;
    // With 8 elements read, 3 gives 2 and -1 gives 7; 9 gives 8 and -9 gives -1, and both are
    // refused below.
    long index = value > 0 ? value - 1 : count + value;
    if (value == 0 || index < 0 || index >= count) return -1;
    return static_cast<int32_t>(index);
}

int indexOfName(std::unordered_map<std::string, int>& names, const std::string& name) {
    // Taken before the insertion, which leaves a known name's index alone: "a", "b", "a" give 0,
    // 1, 0.
    const int next = static_cast<int>(names.size());
    return names.try_emplace(name, next).first->second;
}

// Reads corners written as 1, 1/2, 1//3 or 1/2/3. The element is added whole or not at all, so one
// bad index drops it rather than changing its shape.
void readElement(ObjReadState& st, const char* s, int32_t kind) {
    st.positionIndices.clear();
    st.texCoordIndices.clear();
    st.normalIndices.clear();
    bool valid = true;
    for (;;) {
        s = skipBlanks(s);
        if (*s == '\0' || *s == '\n') break;
        const char* end = s;
        int32_t v = resolveIndex(s, &end, st.positions);
        if (v < 0) valid = false;
        st.positionIndices.push_back(v);
        s = end;
        if (*s == '/') {
            ++s;
            if (*s != '/') {
                int32_t t = resolveIndex(s, &end, st.texCoords);
                if (t < 0) valid = false;
                st.texCoordIndices.push_back(t);
                s = end;
            }
            if (*s == '/') {
                ++s;
                int32_t n = resolveIndex(s, &end, st.normals);
                if (n < 0) valid = false;
                st.normalIndices.push_back(n);
                s = end;
            }
        }
        // Anything else glued to a corner makes the element unreadable.
        if (*s != '\0' && *s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') {
            valid = false;
            break;
        }
    }
    size_t n = st.positionIndices.size();
    if (!valid || n == 0) return;
    // Texture coordinates and normals count only when every corner has one: "1/1 2 3" keeps its
    // three positions and loses the single texture coordinate.
    if (st.texCoordIndices.size() != n) st.texCoordIndices.clear();
    if (st.normalIndices.size() != n) st.normalIndices.clear();
    st.mesh->addPolygon(kind, st.material, static_cast<int32_t>(n), st.positionIndices.data(),
                        static_cast<int32_t>(st.texCoordIndices.size()), st.texCoordIndices.data(),
                        static_cast<int32_t>(st.normalIndices.size()), st.normalIndices.data(), st.group);
}

std::string restOfLine(const char* s) {
    s = skipBlanks(s);
    std::string text(s);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    return text;
}

// Handles one line without its newline. Blank lines, "#" comments and unknown keywords match no
// branch and change nothing.
void readLine(ObjReadState& st, const char* line) {
    const char* s = skipBlanks(line);
    const char* word = s;
    while (*s && *s != ' ' && *s != '\t' && *s != '\r') ++s;
    std::string keyword(word, s);
    if (keyword == "v") {
        double xyz[3] = {0, 0, 0};
        readNumbers(s, xyz, 3);
        Vector3 p{xyz[0], xyz[1], xyz[2]};
        if (st.matrix) p = st.matrix->transformPoint(p);
        st.mesh->addPosition(p);
        ++st.positions;
    } else if (keyword == "vt") {
        double uvw[3] = {0, 0, 0};
        readNumbers(s, uvw, 3);
        st.mesh->addTexCoord(Vector3{uvw[0], uvw[1], uvw[2]});
        ++st.texCoords;
    } else if (keyword == "vn") {
        double xyz[3] = {0, 0, 0};
        readNumbers(s, xyz, 3);
        st.mesh->addNormal(Vector3{xyz[0], xyz[1], xyz[2]});
        ++st.normals;
    } else if (keyword == "f") {
        readElement(st, s, 0);
    } else if (keyword == "l") {
        readElement(st, s, 1);
    } else if (keyword == "p") {
        readElement(st, s, 2);
    } else if (keyword == "g") {
        st.group = indexOfName(st.groupNames, restOfLine(s));
    } else if (keyword == "usemtl") {
        st.material = indexOfName(st.materialNames, restOfLine(s));
    } else if (keyword == "s") {
        std::string value = restOfLine(s);
        st.smoothing = value == "off" ? 0 : std::atoi(value.c_str());
    }
}

} // namespace

int readObjGeometryText(GeometryInterface* mesh, int /*options*/, const char* path, const Matrix4* matrix) {
    if (mesh == nullptr || path == nullptr) return -1;
    struct stat info;
    // Checked before opening, because opening a named pipe for reading can block until a writer
    // appears.
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return -1;

    ObjReadState state;
    state.mesh = mesh;
    state.matrix = matrix;
    std::vector<char> buffer(kReadBufferSize);
    std::string line;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        size_t start = 0;
        for (size_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') continue;
            line.append(buffer.data() + start, i - start);
            readLine(state, line.c_str());
            line.clear();
            start = i + 1;
        }
        // The block may end inside a line, so its tail is kept and the next block's first piece is
        // appended to it.
        line.append(buffer.data() + start, got - start);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // Tested before the leftover text is used, so a line cut short by a read error is not taken as
    // complete.
    if (failed) return -1;
    // The last line may lack a newline.
    if (!line.empty()) readLine(state, line.c_str());
    return 0;
}
