// The display lines of the text file viewer.
#include "app/TextViewerLines.h"

#include "foundation/AFile.h"

namespace {

// Lines longer than the line buffer arrive in pieces, each taken as a line of its own.
constexpr std::size_t kLinePiece = 10239;
constexpr int kReadChunk = 1 << 16;
constexpr std::size_t kWrap = kViewerWrapColumn;
// The search steps back this many columns at a time, looking at every column of the step.
constexpr std::size_t kSearchStep = 5;

// The position of the space the line breaks at, or 0 when columns 1 to 70 hold none.
std::size_t breakPosition(std::string_view line) {
    for (std::size_t p = kWrap; p > 0; p -= kSearchStep) {
        for (std::size_t k = 0; k < kSearchStep && k < p; ++k)
            if (line[p - k] == ' ') return p - k;
    }
    return 0;
}

} // namespace

void appendWrappedLines(std::string_view line, std::vector<std::string>& out) {
    while (line.size() > kWrap) {
        const std::size_t p = breakPosition(line);
        if (p == 0) {
            out.emplace_back(line.substr(0, kWrap));
            line.remove_prefix(kWrap);
        } else {
            out.emplace_back(line.substr(0, p + 1));
            line.remove_prefix(p);
        }
    }
    out.emplace_back(line);
}

std::vector<std::string> readViewerLines(const char* path) {
    std::vector<std::string> lines;
    AFile file(path);
    if (file.openRead() != 0) return lines;
    // A carriage return and the line feed after it end one line: a file written on Windows shows no blank
    // line between its lines.
    std::string pending;
    bool afterReturn = false;
    auto finishLine = [&] {
        appendWrappedLines(pending.empty() ? std::string_view(" ") : std::string_view(pending), lines);
        pending.clear();
    };
    std::string chunk(kReadChunk, '\0');
    for (int got; (got = file.read(chunk.data(), kReadChunk)) > 0;) {
        for (int i = 0; i < got; ++i) {
            const char c = chunk[static_cast<std::size_t>(i)];
            if (c == '\n' && afterReturn) {
                afterReturn = false;
                continue;
            }
            afterReturn = c == '\r';
            if (c == '\r' || c == '\n') {
                finishLine();
                continue;
            }
            pending.push_back(c);
            if (pending.size() == kLinePiece) {
                appendWrappedLines(pending, lines);
                pending.clear();
            }
        }
    }
    if (!pending.empty()) finishLine();
    file.close();
    return lines;
}
