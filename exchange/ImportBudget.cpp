// The memory budget of a model import.
#include "exchange/ImportBudget.h"

#include "exchange/ExchangeNotes.h"

// Lets a cost equal to the limit through, and refuses silently without notes. The note rounds
// sizes up: a 1 KB file asking for 79 materials needs 4206592 bytes against 4202496, reported as
// about 5 MB.
bool ImportBudget::allows(long objects, long materials, const char* reader, const char* path,
                          ExchangeNotes* notes) const {
    const long needed = cost(objects, materials);
    if (needed <= limit()) return true;
    constexpr long kMegabyte = 1L << 20;
    if (notes)
        notes->add("%s Import: '%s' asks for %ld objects and %ld materials, about %ld MB, more than a file of its size "
                   "(%ld KB) may take; it is not read.",
                   reader, path ? path : "", objects, materials, (needed + kMegabyte - 1) / kMegabyte,
                   (fileSize_ + 1023) / 1024);
    return false;
}
