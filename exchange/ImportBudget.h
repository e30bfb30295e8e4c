#pragma once
// The memory a model import may take beside the mesh it builds: eight times the file's size, and a fixed
// allowance for the few objects and materials any file makes. Every scene object and material costs far more
// than the bytes that ask for it (an empty material entry of a few bytes becomes a material of about 52 KB), so
// a reader counts the objects and materials a file asks for before it makes any, and refuses a file that would
// take more than its budget, with a note saying why, before the memory is taken.

#include <cstddef>

class ExchangeNotes;

class ImportBudget {
public:
    static constexpr long kBytesPerFileByte = 8;
    static constexpr long kAllowance = 4L << 20;
    // What one imported-geometry object and one material take in a scene, measured.
    static constexpr long kObjectBytes = 22L * 1024;
    static constexpr long kMaterialBytes = 52L * 1024;

    explicit ImportBudget(size_t fileSize) : fileSize_(static_cast<long>(fileSize)) {}

    // The bytes the objects and materials would take.
    static long cost(long objects, long materials) { return objects * kObjectBytes + materials * kMaterialBytes; }
    long limit() const { return kBytesPerFileByte * fileSize_ + kAllowance; }

    // Whether the file may make them; when not, a note of the reader ("3DS", "OBJ", ...) tells the user.
    bool allows(long objects, long materials, const char* reader, const char* path, ExchangeNotes* notes) const;

private:
    long fileSize_;
};
