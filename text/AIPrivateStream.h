#pragma once

#include <cstdint>

// One "/AIPrivateData" stream of a PDF-based Illustrator file: where its data lies and how it is stored.
struct AIPrivateStream {
    int32_t objectNumber = 0;
    int32_t generation = 0;
    bool compressed = false;
    int64_t offset = 0; // file offset of the first data byte
    int64_t length = 0; // bytes in the file
};
