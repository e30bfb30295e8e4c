// RegistryText: the keyword text of the registry stand-in's file.
#include "platform/sys/RegistryText.h"

#include <cstdlib>

namespace {

// A line break is written as \n: one raw would end the line, and the rest of the text would read as lines of
// its own (a stored path could add keys and values).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '\n') out += '\\';
        out += c == '\n' ? 'n' : c;
    }
    return out + "\"";
}

// Reads one quoted text at pos; false when the line holds none.
bool readQuoted(const std::string& line, size_t& pos, std::string& out) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size() || line[pos] != '"') return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            c = line[++pos];
            if (c == 'n') c = '\n';
        }
        out += c;
    }
    return false;
}

std::string readWord(const std::string& line, size_t& pos) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    return line.substr(start, pos - start);
}

bool readNumber(const std::string& line, size_t& pos, DWORD& out) {
    const std::string digits = readWord(line, pos);
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long long number = std::strtoull(digits.c_str(), nullptr, 10);
    if (number > 0xFFFFFFFFull) return false;
    out = static_cast<DWORD>(number);
    return true;
}

} // namespace

void parseRegistryText(const std::string& text, const std::function<void(const std::string&)>& onKey,
                       const std::function<void(const RegistryValue&)>& onValue) {
    bool inKey = false;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        size_t pos = 0;
        const std::string word = readWord(line, pos);
        std::string quotedText;
        if (word == "Key") {
            inKey = readQuoted(line, pos, quotedText);
            if (inKey) onKey(quotedText);
            continue;
        }
        if (word != "Value" || !inKey || !readQuoted(line, pos, quotedText)) continue;
        RegistryValue value;
        value.name = quotedText;
        const std::string kind = readWord(line, pos);
        if (kind == "String" && readQuoted(line, pos, value.text)) {
            value.type = REG_SZ;
        } else if (kind == "Number" && readNumber(line, pos, value.number)) {
            value.type = REG_DWORD;
        } else {
            continue;
        }
        onValue(value);
    }
}

std::string registryKeyLine(const std::string& path) {
    return "Key " + quoted(path) + "\n";
}

std::string registryValueLine(const RegistryValue& value) {
    if (value.type == REG_DWORD)
        return "Value " + quoted(value.name) + " Number " + std::to_string(value.number) + "\n";
    return "Value " + quoted(value.name) + " String " + quoted(value.text) + "\n";
}
