// Keyword lines of reals written without the formatted print.
#include "animation/RealLine.h"

#include <charconv>
#include <cstring>

#include "foundation/CommandIO.h"

namespace {

// Room kept for the line break and the end of the text.
constexpr int kReserve = 2;
// The longest "%g" text of a double: sign, six digits, point, exponent.
constexpr int kLongestReal = 16;

} // namespace

RealLine::RealLine(CommandIO* io)
    : out_(io->lineBuffer()), end_(io->lineBuffer() + CommandIO::lineBufferSize - kReserve), io_(io) {
    *out_ = 0;
}

RealLine& RealLine::text(const char* text) {
    const size_t length = std::strlen(text);
    if (static_cast<size_t>(end_ - out_) > length) {
        std::memcpy(out_, text, length);
        out_ += length;
    }
    return *this;
}

RealLine& RealLine::real(double value) {
    if (end_ - out_ <= kLongestReal) return *this;
    *out_++ = ' ';
    // The general format with six significant digits is the "%g" conversion, rounding included.
    const auto result = std::to_chars(out_, end_, value, std::chars_format::general, 6);
    if (result.ec == std::errc()) out_ = result.ptr;
    return *this;
}

int RealLine::write() {
    *out_++ = '\n';
    *out_ = 0;
    return io_->writeLine();
}
