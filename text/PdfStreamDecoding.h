#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Decoding of the small structural streams of a PDF file (cross-reference streams and object streams), which
// are inflated whole: never past the limit, and a stream that is damaged or cut short is an error.
bool inflateWhole(const unsigned char* data, size_t size, size_t limit, std::vector<unsigned char>& out,
                  std::string& error);
// Undoes the PNG row predictors (predictor values 10 to 15) of rows of `columns` one-byte samples, each row led
// by its filter byte; the rows shrink to their samples.
bool undoPngPredictor(std::vector<unsigned char>& data, size_t columns, std::string& error);
