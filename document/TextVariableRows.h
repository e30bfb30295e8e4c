#pragma once

#include "foundation/FilePath.h"

#include <string>
#include <vector>

// The rows text objects take their words from: a plain text file of tab-separated fields, one row a line, and
// the batch number (1-based) that picks the row a render uses. A project keeps a copy of the rows, so that it
// still has them when the file is gone.
class TextVariableRows {
public:
    using Row = std::vector<std::string>;
    // Lines of the file longer than this are cut; the rest comes as the next line.
    static constexpr int kMaxLineLength = 1023;

    // Splits one line into fields at its tabs, leading blanks of the line and of each field dropped. False for a
    // comment line ('#' after the leading blanks), which gives no row.
    static bool splitTabFields(const char* text, int length, Row& fields);
    // The row's fields joined by one tab each.
    static std::string joinRow(const Row& row);

    const FilePath& path() const { return path_; }
    // The path of the file (cut to the path's room); the rows read before are dropped.
    void setPath(const char* text);
    int batchNumber() const { return batchNumber_; }
    void setBatchNumber(int number) { batchNumber_ = number; }

    // Re-reads the rows from the file: none when the path is empty or the file cannot be opened.
    void readFile();
    // Appends the row of one line, unless it is a comment.
    void appendLine(const char* text);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The row of an index; a negative index means the batch number's row (limited to the rows there are), an
    // index past the end the last row, and without rows an empty row.
    const Row& row(int index) const;
    // A new document's: no path, batch 1, no rows.
    void reset();

private:
    FilePath path_;
    int batchNumber_ = 1;
    std::vector<Row> rows_;
};
