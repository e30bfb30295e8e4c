#pragma once

#include <string>

// One copy of the parallel run-time library into a system folder of the root, never over an existing file.
enum class RuntimeCopyResult {
    Copied,
    SourceMissing, // the package carries no copy for that folder
    TargetPresent, // a file of that name is there already; it is left untouched
    Failed,        // the folder could not be made, or a read or write failed; nothing is left behind
};

// Copies source to targetFolder/fileName, making the folder. The copy is written to a temporary name in the
// folder and linked into place, which fails when the name exists (so an existing file is never replaced, not
// even by a racing copy) and shows no half-written file at any time.
RuntimeCopyResult copyRuntimeFile(const std::string& source, const std::string& targetFolder,
                                  const std::string& fileName);
