#pragma once

#include <cstddef>

// Maps in the whole pages of a block that is about to be written from end to end (a picture being decoded, a
// table being filled), in one request instead of one page fault per page, which for fresh memory costs about
// as much as the writing. Where the kernel cannot, nothing happens and the pages fault as they are written.
void prefaultPagesForWriting(void* bytes, size_t size);

// Asks for huge pages over the block (where the kernel gives them on request), without mapping anything in: the
// pages then come in 2 MB at a time as the block is first written.
void adviseHugePages(void* bytes, size_t size);
