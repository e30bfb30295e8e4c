#pragma once

#include <ostream>

// km-testhost's import road: --importer <library> [--import <file>] [--answer <n>] [--no-file-type]
// [--fail <function> <nth> <error>] [--withhold "<suite>" <version>] [--print]. Loads the general plug-in
// through its manifest, imports the file as the host's import dialog would, and with --print writes the
// registration and what the import made. Answers 0 when the import answered 0, 1 when it answered an error
// (written as "result <n>"), 2 for bad arguments or a library that cannot be loaded.
int runImportSession(int argc, char** argv, std::ostream& out, std::ostream& errors);
