// KeywordLines: the words of the test host's keyword texts.
#include "testhost/KeywordLines.h"

#include <fstream>
#include <sstream>

std::vector<std::string> keywordWords(const std::string& line) {
    std::vector<std::string> words;
    // A '#' or quote starts a comment or quoted word only here, between words: a#b stays one word.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            const size_t end = line.find('"', i + 1);
            // Without a closing quote the word runs to the end of the line; "" gives an empty
            // word.
            words.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
            i = end == std::string::npos ? line.size() : end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// A final newline adds no empty line. A '\r' stays on its line, and keywordWords skips it as a
// blank.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // For "/a.txt" the folder is empty, and resolvedPath then turns "b.txt" into "/b.txt"; a bare
    // "a.txt" gives ".".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string resolvedPath(const std::string& folder, const std::string& path) {
    // An empty path stays empty, so a caller can still tell that none was given.
    if (path.empty() || path[0] == '/') return path;
    return folder + "/" + path;
}
