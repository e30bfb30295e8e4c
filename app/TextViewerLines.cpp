// The display lines of the text file viewer.
#include "app/TextViewerLines.h"

#include "foundation/AFile.h"

namespace {

// Lines longer than the line buffer arrive in pieces, each taken as a line of its own.
constexpr std::size_t kLinePiece = 10239;
constexpr int kReadChunk = 1 << 15;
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
    // The part of a line read so far when it runs over the end of a chunk.
    std::string pending;
    // A carriage return and the line feed after it end one line: a file written on Windows shows no blank
    // line between its lines.
    bool afterReturn = false;
    auto finishLine = [&lines](std::string_view line) { appendWrappedLines(line.empty() ? " " : line, lines); };
    // On the stack: a large block taken and given back for every file would make the allocator tidy its
    // small blocks, the display lines, each time.
    char chunk[kReadChunk];
    for (int got; (got = file.read(chunk, kReadChunk)) > 0;) {
        const char* p = chunk;
        const char* const end = p + got;
        if (afterReturn && *p == '\n') ++p;
        afterReturn = false;
        while (p < end) {
            const char* stop = p;
            while (stop < end && *stop != '\n' && *stop != '\r') ++stop;
            // Pieces of an over-long line are lines of their own.
            while (pending.size() + static_cast<std::size_t>(stop - p) >= kLinePiece) {
                const std::size_t take = kLinePiece - pending.size();
                pending.append(p, take);
                appendWrappedLines(pending, lines);
                pending.clear();
                p += take;
            }
            if (stop == end) {
                pending.append(p, static_cast<std::size_t>(end - p));
                break;
            }
            if (pending.empty()) {
                finishLine(std::string_view(p, static_cast<std::size_t>(stop - p)));
            } else {
                pending.append(p, static_cast<std::size_t>(stop - p));
                finishLine(pending);
                pending.clear();
            }
            p = stop + 1;
            if (*stop == '\r') {
                if (p == end)
                    afterReturn = true;
                else if (*p == '\n')
                    ++p;
            }
        }
    }
    if (!pending.empty()) finishLine(pending);
    file.close();
    return lines;
}
