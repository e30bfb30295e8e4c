// The text variable file: splitting lines into fields, reading the file and choosing a row by batch number.
#include "document/TextVariableRows.h"

#include "foundation/AFile.h"

#include <algorithm>

namespace {

// Blanks before a line or a field; a tab is a separator, not a blank.
bool isLeadingBlank(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '\1';
}

} // namespace

// Fields are emptied first, so a comment line leaves none. Only leading blanks are dropped: blanks
// after a field's first character stay in it.
bool TextVariableRows::splitTabFields(const char* text, int length, Row& fields) {
    fields.clear();
    int at = 0;
    while (at < length && isLeadingBlank(text[at])) ++at;
    if (at < length && text[at] == '#') return false;
    std::string field;
    bool started = false;
    // Runs one step past the text so that the end closes the last field as a tab does. "a", tab, "
    // b", tab gives "a", "b" and an empty field; an empty line gives one empty field.
    for (; at <= length; ++at) {
        if (at == length || text[at] == '\t') {
            fields.push_back(field);
            field.clear();
            started = false;
            continue;
        }
        if (!started && isLeadingBlank(text[at])) continue;
        started = true;
        field.push_back(text[at]);
    }
    return true;
}

std::string TextVariableRows::joinRow(const Row& row) {
    std::string joined;
    for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0) joined.push_back('\t');
        joined += row[i];
    }
    return joined;
}

void TextVariableRows::setPath(const char* text) {
    path_.setNormalized(text != nullptr ? text : "");
    rows_.clear();
}

void TextVariableRows::appendLine(const char* text) {
    Row fields;
    // The text must be zero-terminated and not null, as its length is counted here.
    if (splitTabFields(text, static_cast<int>(std::char_traits<char>::length(text)), fields))
        rows_.push_back(std::move(fields));
}

void TextVariableRows::readFile() {
    // Cleared before anything can fail, so an unreadable file never leaves the former rows
    // standing.
    rows_.clear();
    if (path_.isEmpty()) return;
    AFile file(path_.text());
    if (file.openRead() != 0) return;
    char line[kMaxLineLength + 1];
    while (file.readLine(line, kMaxLineLength) > 0) appendLine(line);
    file.close();
}

const TextVariableRows::Row& TextVariableRows::row(int index) const {
    static const Row empty;
    if (rows_.empty()) return empty;
    const int last = rowCount() - 1;
    // Widened before subtracting, since the smallest int minus 1 would overflow. With 3 rows,
    // batch 5 gives index 2 and batch 0 gives index 0.
    if (index < 0) index = static_cast<int>(std::clamp<long long>(static_cast<long long>(batchNumber_) - 1, 0, last));
    return rows_[std::min(index, last)];
}

void TextVariableRows::reset() {
    path_ = FilePath();
    batchNumber_ = 1;
    rows_.clear();
}
