#pragma once

// Whether the processor runs AVX2, asked once: the pixel loops take eight floats a step where it does, and the
// build's baseline form elsewhere.
bool cpuHasAvx2();
