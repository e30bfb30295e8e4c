// Scene text of ObjectP: the keyword table with the conversions of older keys, and the writer.
#include "foundation/CommandIO.h"
#include "geometry/GeometryCmd.h"
#include "geometry/PackedObjDB.h"
#include "scene/ObjectKeywords.h"
#include "scene/ObjectP.h"
#include "scene/SceneX.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads and writes ObjectP as keyword lines. fillKeywords ties each keyword to a handler, which
// casts the enabler to ObjectP and sets one value. A nested "begin" block pushes its own reader
// object, and finishObjectP runs at "end" to drop the pending geometry, bind materials and push
// the settings. writeBody writes the keywords in the form these handlers accept.
ObjectP* asObjectP(CommandEnabler* object) {
    return static_cast<ObjectP*>(object);
}

using objectkeywords::kMaxFileIndex;
using objectkeywords::readIndex;

// Opens a nested block by pushing the object that will read it. An unknown class name or a bad
// index returns -1, while the single-value handlers below return 0 and keep the old value when
// theirs can't be read.
int readBegin(CommandIO* io, CommandEnabler* object) {
    ObjectP* target = asObjectP(object);
    char className[64];
    if (io->readToken(className, sizeof className) != 0) return -1;
    if (std::strcmp(className, "GeometryCmd") == 0) {
        // A second GeometryCmd block in the same object replaces the first record, which is owned
        // here until finishObjectP deletes it. The record is given the stored mesh itself, not a
        // copy.
        delete target->pendingGeometry();
        target->pendingGeometry() = new GeometryCmd(&target->storedMesh());
        io->pushObject(target->pendingGeometry());
        return 0;
    }
    if (std::strcmp(className, "MaterialStack") == 0) {
        long index;
        // The upper limit keeps a file from growing the list without bound, and the lower one
        // keeps the index valid.
        if (!readIndex(io, &index) || index < 0 || index > kMaxFileIndex) return -1;
        DynArray<MaterialStack>& list = target->materialStacks(true);
        while (list.count() <= index) list.append(MaterialStack());
        // Index 3 on an empty list appends four stacks, leaving 0 to 2 empty. Clearing makes a
        // repeated index start afresh instead of adding to the earlier stack.
        list[static_cast<int>(index)].clear();
        // The pushed pointer refers to an element inside the list, so the list must not grow while
        // that block is being read.
        io->pushObject(&list[static_cast<int>(index)]);
        return 0;
    }
    return -1;
}

// Once the whole object has been read: the stored mesh replaces what was pending, the stacks' materials are
// bound and the settings reach the ports.
void finishObjectP(CommandEnabler* object) {
    ObjectP* target = asObjectP(object);
    delete target->pendingGeometry();
    target->pendingGeometry() = nullptr;
    target->touchStoredMesh();
    DynArray<MaterialStack>& front = target->materialStacks(true);
    // Binding waits until here, when all the stacks of the object have been read.
    for (int i = 0; i < front.count(); ++i) front[i].bindMaterials(target->scene());
    target->pushSettings();
}

// The path goes through FilePath first, and the object stores the converted text, not the token as
// read.
int readFilename(CommandIO* io, CommandEnabler* object) {
    char path[260];
    if (io->readToken(path, sizeof path) != 0) return 0;
    FilePath converted;
    converted.set(path, true);
    asObjectP(object)->setSourceFile(converted.text());
    return 0;
}

int readFileType(CommandIO* io, CommandEnabler* object) {
    char token[64];
    if (io->readToken(token, sizeof token) == 0) asObjectP(object)->setFileTypeByName(token);
    return 0;
}

int readOrigName(CommandIO* io, CommandEnabler* object) {
    char token[256];
    if (io->readToken(token, sizeof token) == 0) asObjectP(object)->setOrigName(token);
    return 0;
}

// Compares the token with the keywords of types 1 to 12, respecting case. An unknown keyword keeps
// the current type, and the settings are pushed either way.
int readPrimitiveType(CommandIO* io, CommandEnabler* object) {
    ObjectP* target = asObjectP(object);
    char token[64];
    if (io->readToken(token, sizeof token) == 0) {
        for (int type = 1; type <= 12; ++type) {
            if (std::strcmp(token, ObjectP::primitiveTypeKeyword(type)) == 0) {
                target->setPrimitiveType(type);
                break;
            }
        }
    }
    target->pushSettings();
    return 0;
}

// Knows two keywords, "3D" for 0 and "TEXTBLOCK" for 1, the same pair writeBody writes. Any other
// token keeps the current null type.
int readNullType(CommandIO* io, CommandEnabler* object) {
    ObjectP* target = asObjectP(object);
    char token[64];
    if (io->readToken(token, sizeof token) == 0) {
        if (std::strcmp(token, "3D") == 0)
            target->setNullType(0);
        else if (std::strcmp(token, "TEXTBLOCK") == 0)
            target->setNullType(1);
    }
    target->pushSettings();
    return 0;
}

// One handler for the three primitive values, with the setter picked by the template argument. It
// doesn't push the settings; finishObjectP does that at the end of the block.
template <int Which>
int readPrimVal(CommandIO* io, CommandEnabler* object) {
    double value;
    if (io->readDouble(&value) != 0) return 0;
    ObjectP* target = asObjectP(object);
    if (Which == 1)
        target->setPrimVal1(value);
    else if (Which == 2)
        target->setPrimVal2(value);
    else
        target->setPrimVal3(value);
    return 0;
}

template <int Index>
int readFaceOn(CommandIO* io, CommandEnabler* object) {
    int value;
    if (io->readSwitch(&value) == 0) asObjectP(object)->setFaceOn(Index, value != 0);
    return 0;
}

int readMeshType(CommandIO* io, CommandEnabler* object) {
    long value;
    // The range check comes before the cast, so the long is sure to fit in an int.
    if (readIndex(io, &value) && value >= -1000000 && value <= 1000000)
        asObjectP(object)->setMeshType(static_cast<int>(value));
    return 0;
}

void fillKeywords(NameTable& table) {
    Object::registerObjectKeywords(table);
    auto add = [&table](const char* keyword, CommandHandler handler) {
        CommandEnabler::registerKeywordIn(table, keyword, handler);
    };
    add("begin", readBegin);
    // The finishing step is bound to "end", so it sees the object with its keywords and nested
    // blocks already read.
    add("end", &CommandEnabler::handleEndAndFinish<finishObjectP>);
    objectkeywords::registerShared(table);
    add("backMaterial", objectkeywords::backMaterialHandler());
    add("filename", readFilename);
    add("fileType", readFileType);
    add("origName", readOrigName);
    add("primitiveType", readPrimitiveType);
    add("nullType", readNullType);
    add("primVal1", readPrimVal<1>);
    add("primVal2", readPrimVal<2>);
    add("primVal3", readPrimVal<3>);
    // The keywords count from 1 and the faces from 0, so faceOn1 sets face 0 and faceOn6 sets face
    // 5. writeBody applies the same shift.
    add("faceOn1", readFaceOn<0>);
    add("faceOn2", readFaceOn<1>);
    add("faceOn3", readFaceOn<2>);
    add("faceOn4", readFaceOn<3>);
    add("faceOn5", readFaceOn<4>);
    add("faceOn6", readFaceOn<5>);
    add("meshType", readMeshType);
}

void writeQuoted(CommandIO* io, const char* keyword, const char* text) {
    char quoted[512];
    // Text longer than 511 characters is cut. Passing it as an argument to "%s" keeps percent
    // signs in a name from being taken as format directives.
    std::snprintf(quoted, sizeof quoted, "%s", text);
    // The format has no escape for a backslash: one before the closing quote would swallow it.
    for (size_t n = std::strlen(quoted); n > 0 && quoted[n - 1] == '\\'; --n) quoted[n - 1] = '_';
    CommandEnabler::escapeQuotes(quoted, sizeof quoted);
    io->writeFormattedLine("%s \"%s\"\n", keyword, quoted);
}

} // namespace

NameTable* ObjectP::keywordTable() {
    // The table is built on the first call and then shared by all objects.
    static KeywordTable keywords(fillKeywords);
    return keywords.table();
}

// Writes the base object's lines first and stops with their result if that fails.
int ObjectP::writeBody(CommandIO* io) {
    int result = Object::writeBody(io);
    if (result != 0) return result;
    writeQuoted(io, "filename", sourceFile());
    char typeName[16];
    fileTypeName(typeName, sizeof typeName);
    writeQuoted(io, "fileType", typeName);
    writeQuoted(io, "origName", origName_);
    io->writeFormattedLine("selected %d\n", isSelected() ? 1 : 0);
    io->writeFormattedLine("primitiveType %s\n", primitiveTypeKeyword(primitiveType_));
    // Only 0 and 1 have a keyword that readNullType understands, so other values are not written.
    if (primitiveType_ == kPrimitiveGroupNull && (nullType_ == 0 || nullType_ == 1)) {
        io->writeFormattedLine("nullType %s\n", nullType_ == 1 ? "TEXTBLOCK" : "3D");
    }
    io->writeFormattedLine("primVal1 %f\n", primVal_[0]);
    io->writeFormattedLine("primVal2 %f\n", primVal_[1]);
    io->writeFormattedLine("primVal3 %f\n", primVal_[2]);
    for (int i = 0; i < 6; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "faceOn%d", i + 1);
        io->writeFormattedLine("%s %d\n", key, faceOn_[i] ? 1 : 0);
    }
    io->writeFormattedLine("smoothnessPreview %f\n", smoothnessPreview());
    io->writeFormattedLine("smoothnessRender %f\n", smoothnessRender());
    writeFrontMaterialStacks(io);
    // Only a custom object writes its mesh; for other types the primitive lines are enough to
    // generate it again.
    if (primitiveType_ == kPrimitiveCustom) {
        DynArray<UV> current;
        // The stored texture coordinates stand in the mesh just while the block is written, and
        // the second call puts back the ones kept in current. The two calls must stay paired
        // around writeBlock, or the mesh would keep the wrong coordinates.
        swapStoredTexCoords(&current, true);
        GeometryCmd record(&storedMesh());
        record.writeBlock(io);
        swapStoredTexCoords(&current, false);
    }
    return 0;
}
