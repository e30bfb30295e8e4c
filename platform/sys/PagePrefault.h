#pragma once

#include <cstddef>

// Maps in the whole pages of a block that is about to be written from end to end (a picture being decoded, a
// table being filled), in one request instead of one page fault per page, which for fresh memory costs about
// as much as the writing. Where the kernel cannot, nothing happens and the pages fault as they are written.
void prefaultPagesForWriting(void* bytes, size_t size);

// Asks for huge pages over the block (where the kernel gives them on request), without mapping anything in: the
// pages then come in 2 MB at a time as the block is first written.
void adviseHugePages(void* bytes, size_t size);

// Lets the heap keep up to tens of megabytes of freed memory instead of handing every freed block over 128 KB
// back to the kernel: a program that renders, lays out and frees buffers of a few megabytes at every paint would
// otherwise fault all their pages in afresh each time. Large frames still give their memory back when they end.
// Once per process, before the first paint.
void keepFreedHeapBlocks();
