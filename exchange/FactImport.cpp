// Reading a FACT file whole and handing it to the FACT reader.
#include "exchange/FactImport.h"

#include "exchange/FactReader.h"
#include "exchange/ImportBudget.h"
#include "exchange/ModelFileBytes.h"
#include "foundation/BusyCursor.h"

#include <string>

// Loads the whole file into memory, walks its chunks once to count the objects and materials they
// would make, and builds them in a second walk only if the budget allows that many for the file's
// size. Every return puts the arrow cursor back first.
int importFACT(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    BusyCursor cursor(true, false);
    std::string bytes;
    if (target == nullptr || readModelFileBytes(path, bytes) != 0) {
        restoreArrowCursor();
        return -1;
    }
    const FactReader::Made made = FactReader::countMade(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!ImportBudget(bytes.size()).allows(made.objects, made.materials, "FACT", path, notes)) {
        restoreArrowCursor();
        return -1;
    }
    // Constructed only after the budget check, because the constructor already adds the default
    // object to the scene.
    FactReader reader(path, target, objects, notes, &cursor);
    reader.read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    restoreArrowCursor();
    return 0;
}
