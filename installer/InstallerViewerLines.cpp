// InstallerViewerLines: the installer's texts as the lines its viewer shows.
#include "installer/InstallerViewerLines.h"

#include <cstdio>

namespace {

constexpr size_t kWrapColumn = 70;
constexpr size_t kLineBuffer = 10240;

} // namespace

void appendInstallerWrappedLines(std::string_view line, std::vector<std::string>& out) {
    while (line.size() > kWrapColumn) {
        size_t cut = kWrapColumn;
        while (cut > 0 && line[cut] != ' ') --cut;
        if (cut == 0) cut = kWrapColumn;
        out.emplace_back(line.substr(0, cut));
        line.remove_prefix(cut);
    }
    out.emplace_back(line);
}

std::vector<std::string> readInstallerViewerLines(const char* path) {
    std::vector<std::string> lines;
    FILE* file = path == nullptr ? nullptr : std::fopen(path, "rb");
    if (file == nullptr) return lines;
    std::string line;
    bool pending = false;
    auto finish = [&] {
        appendInstallerWrappedLines(line.empty() ? std::string_view(" ") : std::string_view(line), lines);
        line.clear();
        pending = false;
    };
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c == '\r' || c == '\n') {
            finish();
            continue;
        }
        line += static_cast<char>(c);
        pending = true;
        if (line.size() == kLineBuffer - 1) finish();
    }
    if (pending) finish();
    std::fclose(file);
    return lines;
}
