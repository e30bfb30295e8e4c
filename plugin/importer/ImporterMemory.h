// The importer's movable memory: handles of the host's memory suite, named "KM Importer Handle" and owned by
// the importer's plug-in id. A GlobalBlock made over it (importerGlobalBlock) takes its memory from the host;
// a memory suite the host does not give raises ImporterHostError 516 from the block operations.
#pragma once

#include "foundation/GlobalBlock.h"
#include "foundation/MovableMemory.h"

inline constexpr const char* kImporterHandleName = "KM Importer Handle";

const MovableMemory& importerHostMemory();
