#pragma once
// The mesh text record: a whole packed mesh inside the keyword text format, as the block
// "begin GeometryCmd" ... "end GeometryCmd" of the objects that keep imported models.

#include "foundation/CommandEnabler.h"

class CommandIO;
class NameTable;
class PackedObjDB;

class GeometryCmd : public CommandEnabler {
public:
    explicit GeometryCmd(PackedObjDB* mesh);

    // Writes the packed vertices used by faces in order of first use, the vertices of lines and point sets as
    // positions, texture coordinates and normals, and one line per polygon in order; fails, writing no
    // polygon, when a polygon names a vertex the mesh lacks or is of a kind the record has no keyword for.
    int writeBody(CommandIO* io) override;
    NameTable* keywordTable() override;
    const char* className() const override { return "GeometryCmd"; }
    bool badValuesBreakStructure() const override { return true; }

    PackedObjDB* mesh() const { return mesh_; }

private:
    PackedObjDB* mesh_;
};
