// Text blocks in scene text are outside input: any bytes must give either a scene or the reader's failure. Each
// block read is then used as the editor and the object manager use it: queried, edited, its variables expanded;
// every run index must stay within its block's runs. The scene must then write a text that reads back and writes
// again the same.
#include "document/MemberKinds.h"
#include "fuzz/MemoryFile.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "scene/SceneTextReader.h"
#include "scene/SceneX.h"
#include "text/TextBlock.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void checkRuns(const TextBlock& block) {
    for (int i = 0; i < block.charCount(); ++i) {
        int run = block.charAt(i)->attrIndex;
        if (run < 0 || run >= block.attributeCount()) {
            std::fprintf(stderr, "character %d of <<%s>> names run %d of %d\n", i, const_cast<TextBlock&>(block).name(),
                         run, block.attributeCount());
            std::abort();
        }
    }
}

// The queries of the editor and the panels over every position, then edits that keep the text as it was.
void useBlock(TextBlock& block, uint8_t seed) {
    checkRuns(block);
    int count = block.charCount();
    int step = count > 2000 ? count / 1000 : 1;
    for (int i = -1; i <= count; i += step) {
        int first = 0, last = 0;
        block.wordBounds(i, &first, &last);
        block.paragraphBounds(i, &first, &last);
        if (first < 0 || last > count) std::abort();
        block.attributeOf(i);
    }
    block.separatorCount();
    block.isBlank();
    block.uniformAlignment();
    block.markVariables();
    std::vector<char> buffer(size_t(count) * 2 + 2);
    block.textToBuffer(buffer.data(), int(buffer.size()));
    block.isolateRange(seed % (count + 1), seed / 3);
    checkRuns(block);
    TextAttr attribute;
    attribute.size = 12 + seed;
    int at = count > 0 ? seed % count : 0;
    block.insertChar(at, uint16_t('a' + seed % 26), attribute, seed & 1);
    checkRuns(block);
    block.deleteRange(at, 1);
    block.compactAttributes();
    checkRuns(block);
    if (block.editorBlock()) {
        DynArray<AString> variables;
        variables.append(AString::fromCString(seed & 2 ? "" : "Anna"));
        variables.append(AString::fromCString("Berlin"));
        AString pending;
        block.expandVariables(variables, &pending);
        checkRuns(block);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    static MemoryFile input("text-block-input");
    input.assign(data, size);

    char message[300];
    std::unique_ptr<SceneX> scene(SceneTextReader::readFile(input.path(), message, sizeof message));
    if (!scene) return 0;
    for (int i = 0; i < scene->textBlockCount(); ++i)
        useBlock(*static_cast<TextBlock*>(scene->textBlockAt(i)), uint8_t(size + i));
    checkSceneTextRoundTrip(std::move(scene));
    return 0;
}
