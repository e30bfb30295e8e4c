#pragma once

struct ElementRecord;
struct ShadeSample;

// Fills the sample from its triangle's record at the weights (u, v) and, as the record's flags ask, at the four
// corners of the sample's footprint: points and unit normals in world and object space, texture extents over
// the corners (flag 1), the two gradient vectors (flag 2), the corner points and normals (flag 4). The weights
// are taken in single precision and every product and sum is a float one, as the renderer's rasteriser gives
// them. Reads only the record.
void evaluateElementRecord(const ElementRecord& record, ShadeSample& sample, double u, double v,
                           const double cornerU[4], const double cornerV[4]);
