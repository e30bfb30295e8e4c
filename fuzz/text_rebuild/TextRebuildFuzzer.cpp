// Random edits of a typed text (characters typed and deleted, runs restyled, the options switched), each rebuilt
// as the text window rebuilds it: afterwards the block's objects must be one per character that gets one, in
// character order, each named for its character, and the scene must save and read back unchanged.
#include "app/VellObjectManager.h"
#include "document/MemberKinds.h"
#include "extrude/ObjectX.h"
#include "extrude/ProfileT.h"
#include "fuzz/SceneTextRoundTrip.h"
#include "panels/text/TextBlockFonts.h"
#include "scene/Object.h"
#include "scene/SceneX.h"
#include "text/InstalledFontList.h"
#include "text/TextAttr.h"
#include "text/TextBlock.h"
#include "text/TextChar.h"
#include "views/TextBlockLayout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

constexpr size_t kMostInput = 4096;
// Typing stops at this length because one edit of at most five bytes can add 200 characters, so
// 4096 bytes could otherwise ask for over 160,000.
constexpr int kMostCharacters = 3000;
// The last name is left out of the faces listed at start-up, so a run that picks it asks for a
// font the list lacks.
constexpr const char* kFonts[] = {"DejaVu Sans", "DejaVu Serif", "Not Installed"};

[[noreturn]] void fail(const char* what, const TextBlock* block) {
    std::fprintf(stderr, "text rebuild: %s (%d characters)\n", what, block ? block->charCount() : -1);
    std::abort();
}

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    // Gives 0 past the end, so an edit whose bytes run out still completes.
    int next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Separators now and then, printable characters mostly, and some codes above 127.
uint16_t codeOf(int byte) {
    static const uint16_t kSeparators[] = {1, 10, 13, 32};
    if (byte < 16) return kSeparators[byte % 4];
    // Bytes 224 to 255 give 128 to 252 in steps of 4.
    if (byte >= 224) return uint16_t(128 + (byte - 224) * 4);
    // Bytes 16 to 223 wrap over the 95 codes 32 to 126: 16 and 111 both give 32, and 110 gives
    // 126.
    return uint16_t(32 + (byte - 16) % 95);
}

// Both settings outlast the edit that flips them and apply to each later rebuild until flipped
// again.
struct Switches {
    bool whitespace = false;
    bool rebuildAll = false;
};

// The objects of the block in the scene's order: exactly the characters that get one, in order, each once.
void checkObjects(SceneX* scene, TextBlock* block, const Switches& switches) {
    DynArray<Object*> glyphs;
    block->collectGlyphObjects(glyphs);
    int expected = 0;
    for (int k = 0; k < block->charCount(); ++k)
        if (switches.whitespace || !block->charAt(k)->isSeparator()) ++expected;
    if (glyphs.count() != expected) fail("object count differs from the characters", block);
    // Starting at -1 admits index 0, and the strict rise refuses negative and repeated indexes.
    // The upper bound must be tested before charAt uses the index below.
    int previous = -1;
    std::unordered_set<std::string> names;
    for (Object* glyph : glyphs) {
        const int index = static_cast<ProfileT*>(static_cast<ObjectX*>(glyph)->faceProfile())->charIndex();
        if (index <= previous || index >= block->charCount()) fail("objects out of character order", block);
        previous = index;
        if (!names.insert(glyph->name()).second) fail("two objects share a name", block);
        // Unique names within the block are not enough: the scene-wide lookup must also lead to
        // this very object.
        if (scene->findObject(glyph->name()) != glyph) fail("an object is not found by its name", block);
        if (block->charAt(index)->origIndex != index) fail("a character's previous index is not its own", block);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerMemberKinds();
    std::vector<InstalledFace> faces;
    for (const char* file :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"}) {
        InstalledFace face;
        face.file = file;
        face.family = face.fullName = std::strstr(file, "Serif") ? kFonts[1] : kFonts[0];
        faces.push_back(face);
    }
    InstalledFontList::buildFrom(faces);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMostInput) return 0;
    auto scene = std::make_unique<SceneX>("fuzz");
    VellObjectManager manager;
    auto* block = new TextBlock(scene.get(), "Title Block");
    block->setOfficialName("Title");
    // One run must exist before the loop, because typing takes a byte modulo the run count.
    block->appendAttribute(nullptr)->setFontName(kFonts[0]);
    Switches switches;
    Bytes bytes(data, size);
    bool gone = false;
    while (!bytes.done() && !gone) {
        // Numbering and snapshot come before the edit, so the rebuild is handed the text as it
        // stood just before this one change.
        block->renumberChars();
        std::unique_ptr<TextBlock> before = manager.snapshotTextBlock(block);
        const int op = bytes.next() % 8;
        const int count = block->charCount();
        switch (op) {
        case 0:
        case 1: { // type a run of characters somewhere, in one of the runs
            // The end counts as a position, hence count + 1. An empty text draws no byte here.
            const int at = count ? bytes.next() % (count + 1) : 0;
            const int repeat = 1 + bytes.next() % (op == 0 ? 4 : 200);
            const uint16_t code = codeOf(bytes.next());
            const TextAttr& run = *block->attributeAt(bytes.next() % block->attributeCount());
            for (int i = 0; i < repeat && block->charCount() < kMostCharacters; ++i)
                block->insertChar(at, code, run, false);
            break;
        }
        case 2: // delete a range
            if (count) {
                const int first = bytes.next() % count;
                // The length stays within the text: with 10 characters and first at 7, it is 1 to
                // 3.
                block->deleteRange(first, 1 + bytes.next() % (count - first));
            }
            break;
        case 3: switches.whitespace = !switches.whitespace; break;
        case 4: switches.rebuildAll = !switches.rebuildAll; break;
        case 5: { // a new run for a stretch of characters
            auto* run = new TextAttr;
            run->setFontName(kFonts[bytes.next() % 3]);
            run->alignment = bytes.next() % 5;
            run->size = 1 + bytes.next();
            run->widthScale = 10 + bytes.next() * 2;
            // Read before the append, this count is the index the new run will get.
            const int index = block->attributeCount();
            block->appendAttribute(run);
            // Only characters below index 40 are restyled. A start at 40 or later, or an empty
            // text, leaves the new run without characters.
            for (int k = count ? bytes.next() % count : 0; k < count && k < 40; ++k)
                block->charAt(k)->attrIndex = index;
            break;
        }
        case 6: block->setCentred(!block->isCentred()); break;
        default: block->setMaxWidth(bytes.next() * 8); break;
        }
        checkMissingFonts(block, nullptr, false, true);
        rebuildTextBlockFonts(block);
        // The width is read after the edit, so a new maximum width counts in this same turn.
        layoutTextBlockLines(*block, block->maxWidth(), TextAttr());
        VellObjectManager::TextRebuildOptions options;
        options.createWhitespaceObjects = switches.whitespace;
        options.rebuildAll = switches.rebuildAll;
        // Follows the parity of the edit code, so typing with op 1 resets transforms and typing
        // with op 0 does not.
        options.resetTransforms = (op & 1) != 0;
        const int result = manager.rebuildTextObjects(block, before.get(), options);
        // On this result the block must no longer be found in the scene. The loop ends and the
        // pointer is not used again, which is why fail gets null.
        if (result == -1) {
            if (scene->findTextBlock("Title Block") != nullptr) fail("an emptied block stays", nullptr);
            gone = true;
        } else {
            checkObjects(scene.get(), block, switches);
        }
    }
    // The scene is handed over here, so neither it nor the block may be used afterwards. An
    // emptied scene takes this round trip too.
    checkSceneTextRoundTrip(std::move(scene));
    return 0;
}
