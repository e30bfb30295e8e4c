/*
 * Writes a tree of nodes as nested keyword blocks and reads it back, so that tests can compare the
 * two trees. writeBody puts out one line per field and then each child's whole block; on reading,
 * the keyword table picks the static handler that parses the same field. A nested "begin" creates
 * a child and pushes it on the reader, which is how later keywords reach the child. Field lines
 * and registered keywords must therefore be changed together. A parent owns its children.
 */
#pragma once

// A small persistent class for the keyword-format tests: a name, numbers, a switch and nested children.

#include <cstring>

#include "foundation/AString.h"
#include "foundation/CommandEnabler.h"
#include "foundation/CommandIO.h"
#include "foundation/DynArray.h"
#include "foundation/NameTable.h"

class SampleNode : public CommandEnabler {
public:
    SampleNode() = default;
    // A copied pointer list would make two nodes delete the same children.
    SampleNode(const SampleNode&) = delete;
    SampleNode& operator=(const SampleNode&) = delete;
    // Deleting a child runs this destructor again, so the whole subtree goes. Children must come
    // from new and belong to one parent only.
    ~SampleNode() override {
        for (SampleNode* child : children) delete child;
    }

    static NameTable& table() {
        // Built on the first call and shared by all nodes, which is why the handlers are static
        // and get the node as an argument.
        static KeywordTable keywords([](NameTable& keywordTable) {
            registerKeywordIn(keywordTable, "name", readName);
            registerKeywordIn(keywordTable, "value", readValue);
            registerKeywordIn(keywordTable, "flag", readFlag);
            registerKeywordIn(keywordTable, "color", readColor);
            registerKeywordIn(keywordTable, "begin", readBegin);
            registerKeywordIn(keywordTable, "end", CommandEnabler::handleEnd);
        });
        return *keywords.table();
    }
    NameTable* keywordTable() override { return &table(); }
    const char* className() const override { return "SampleNode"; }

    int writeBody(CommandIO* io) override {
        char text[256];
        name.copyTo(text, sizeof text);
        CommandEnabler::escapeQuotes(text);
        io->writeFormattedLine("name \"%s\"\n", text);
        // Seventeen significant digits bring any finite double back exactly, which sameAs relies
        // on. The colours' %g keeps only six, so test colours need short values such as 0.25.
        io->writeFormattedLine("value %.17g\n", value);
        io->writeFormattedLine("flag %s\n", flag ? "on" : "off");
        io->writeFormattedLine("color %g %g %g %g\n", color[0], color[1], color[2], color[3]);
        for (SampleNode* child : children) {
            // The first child that fails ends the writing, and its status goes up through every
            // enclosing node.
            const int result = child->writeBlock(io);
            if (result != 0) return result;
        }
        return 0;
    }

    SampleNode* addChild() {
        SampleNode* child = new SampleNode;
        children.append(child);
        return child;
    }

    bool sameAs(const SampleNode& other) const {
        // Comparison is exact, with no tolerance: the colour is compared byte by byte, so 0 and -0
        // would differ. Children must match in number and order.
        if (!name.equals(other.name) || value != other.value || flag != other.flag ||
            std::memcmp(color, other.color, sizeof color) != 0 || children.count() != other.children.count())
            return false;
        for (int i = 0; i < children.count(); ++i)
            if (!children[i]->sameAs(*other.children[i])) return false;
        return true;
    }

    AString name;
    double value = 0;
    int flag = 0;
    float color[4] = {0, 0, 0, 1};
    DynArray<SampleNode*> children;

private:
    // The cast is unchecked. It holds because these handlers are registered in the table that
    // SampleNode itself returns.
    static SampleNode* self(CommandEnabler* object) { return static_cast<SampleNode*>(object); }

    static int readName(CommandIO* io, CommandEnabler* object) {
        char text[256];
        if (io->readToken(text, sizeof text) != 0) return -1;
        self(object)->name.assignCString(text);
        return 0;
    }
    static int readValue(CommandIO* io, CommandEnabler* object) { return io->readDouble(&self(object)->value); }
    static int readFlag(CommandIO* io, CommandEnabler* object) { return io->readSwitch(&self(object)->flag); }
    static int readColor(CommandIO* io, CommandEnabler* object) { return io->readFloats(self(object)->color, 4); }
    // Only a SampleNode may be nested; another class name answers -1 before a child is made. The
    // new child joins the parent's list before its body is read, so it has an owner even if
    // reading then fails.
    static int readBegin(CommandIO* io, CommandEnabler* object) {
        char kind[256];
        if (io->readToken(kind, sizeof kind) != 0 || std::strcmp(kind, "SampleNode") != 0) return -1;
        io->pushObject(self(object)->addChild());
        return 0;
    }
};

// Root name "Top \"quoted\"", two children, the second with a grandchild.
inline void buildSampleTree(SampleNode& root) {
    // The values strain the text format: quotes inside names, 0.1 with no exact binary form, a
    // tiny negative exponent, a number of twelve digits, and a # inside quotes that must not start
    // a comment.
    root.name.assignCString("Top \"quoted\" name");
    root.value = 0.1;
    root.flag = 1;
    root.color[0] = 0.25f;
    root.color[1] = 0.5f;
    root.color[2] = 0.75f;
    SampleNode* a = root.addChild();
    a->name.assignCString("child a");
    a->value = -1e-300;
    SampleNode* b = root.addChild();
    b->name.assignCString("");
    b->value = 123456789.125;
    b->flag = 1;
    SampleNode* c = b->addChild();
    c->name.assignCString("say \"hi\" # not a comment");
    c->value = 3;
}
