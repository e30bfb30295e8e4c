// PdfStreamDecoding: decoding of the small structural streams of a PDF file.
#include "text/PdfStreamDecoding.h"

#include <cstdlib>
#include <zlib.h>

// Inflates in rounds through a fixed buffer, appending each round's bytes to out. On failure out
// keeps whatever earlier rounds appended, so only a true result makes it usable.
bool inflateWhole(const unsigned char* data, size_t size, size_t limit, std::vector<unsigned char>& out,
                  std::string& error) {
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return error = "the inflater cannot be set up", false;
    z.next_in = const_cast<unsigned char*>(data);
    z.avail_in = unsigned(size);
    unsigned char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = chunk;
        // Each round offers the full buffer again, so a Z_BUF_ERROR means that the input ran out,
        // not the room for output.
        z.avail_out = sizeof chunk;
        result = inflate(&z, Z_NO_FLUSH);
        const size_t produced = sizeof chunk - z.avail_out;
        // Checked before the append, so out never grows past limit: with a limit of 20000, a first
        // round of 16384 bytes leaves room for 3616 more. Exactly limit bytes still pass.
        if (out.size() + produced > limit) {
            inflateEnd(&z);
            return error = "it inflates past its expected size", false;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (result == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    // Only Z_STREAM_END shows that the stream's end and checksum were reached.
    if (result != Z_STREAM_END) {
        error = result == Z_BUF_ERROR ? "its compressed data is cut short" : "its compressed data is damaged";
        return false;
    }
    return true;
}

bool undoPngPredictor(std::vector<unsigned char>& data, size_t columns, std::string& error) {
    const size_t stride = columns + 1;
    // With 4 columns the stride is 5, so 15 bytes make 3 rows and 12 samples. Empty data passes as
    // zero rows.
    if (columns == 0 || data.size() % stride != 0) return error = "its rows do not fit its predictor's columns", false;
    const size_t rows = data.size() / stride;
    std::vector<unsigned char> out(rows * columns);
    for (size_t row = 0; row < rows; ++row) {
        const unsigned char filter = data[row * stride];
        const unsigned char* in = data.data() + row * stride + 1;
        unsigned char* line = out.data() + row * columns;
        // Prediction uses the row above as already decoded, hence out and not data.
        const unsigned char* above = row > 0 ? line - columns : nullptr;
        for (size_t i = 0; i < columns; ++i) {
            const int left = i > 0 ? line[i - 1] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i > 0 ? above[i - 1] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: {
                const int p = left + up - upLeft;
                const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
                // Ties go to left, then up. Left 10, up 20, upLeft 12 give p = 18 and distances 8,
                // 2 and 6, so up is taken.
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
                break;
            }
            default: return error = "a row has an unknown predictor", false;
            }
            // The sum wraps modulo 256: 200 + 100 is stored as 44.
            line[i] = static_cast<unsigned char>(in[i] + predicted);
        }
    }
    // Swapped only once every row is decoded, so a failure leaves data as it was.
    data.swap(out);
    return true;
}
