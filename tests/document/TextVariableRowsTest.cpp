/*
 * Checks how tab-separated text becomes rows of fields, and how those rows are picked and kept.
 * Whole files are compared with prepared results, and single lines with a table of cases. Further
 * tests choose a row by batch number and send rows through a project's text and back. Reading a
 * file replaces the rows, while a project carries its own copy, so rows can outlive the file they
 * came from.
 */
#include "ProjectTestSupport.h"

#include "document/TextVariableRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Ends in a slash, so a fixture's name can be appended directly.
const std::string kFixtures = std::string(KINEMORA_TEST_DATA) + "/document/textvars/";

// The rows tools/text_variable_oracle.py wrote with Python's csv module.
std::vector<TextVariableRows::Row> expectedRows(const std::string& name) {
    std::vector<TextVariableRows::Row> rows;
    std::istringstream in(fileText(kFixtures + name + ".expected"));
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 only tests the start of the line. An "R " line opens a row and
        // each "F " line adds a field to it: "R ", "F a", "F b" give {"a", "b"}. An "F " line
        // needs an "R " line before it, because back() on no rows is undefined.
        if (line.rfind("R ", 0) == 0) rows.emplace_back();
        if (line.rfind("F ", 0) == 0) rows.back().push_back(line.substr(2));
    }
    return rows;
}

TEST(TextVariableRows, FilesReadAsPythonsCsvSplitsThem) {
    for (const char* name : {"names", "comments", "crlf"}) {
        TextVariableRows rows;
        rows.setPath((kFixtures + name + ".txt").c_str());
        rows.readFile();
        const std::vector<TextVariableRows::Row> expected = expectedRows(name);
        // An ASSERT, since the loop below indexes expected by the row count of the file read.
        ASSERT_EQ(rows.rowCount(), static_cast<int>(expected.size())) << name;
        for (int i = 0; i < rows.rowCount(); ++i) EXPECT_EQ(rows.row(i), expected[i]) << name << " row " << i;
    }
}

TEST(TextVariableRows, SplitsLinesAsStated) {
    struct Case {
        const char* text;
        bool row;
        TextVariableRows::Row fields;
    };
    // Blanks before a field are dropped and those after it kept. A "#" makes a comment only as the
    // first thing on the line, not after a tab, and an empty line is still a row with one empty
    // field.
    const Case cases[] = {
        {"   ", true, {""}},
        {"a\tb\t", true, {"a", "b", ""}},
        {"  word  ", true, {"word  "}},
        {"x\t  word  \ty", true, {"x", "word  ", "y"}},
        {"  # note", false, {}},
        {"\t# not a comment", true, {"", "# not a comment"}},
        {"", true, {""}},
    };
    for (const Case& c : cases) {
        TextVariableRows::Row fields;
        EXPECT_EQ(TextVariableRows::splitTabFields(c.text, static_cast<int>(std::strlen(c.text)), fields), c.row)
            << c.text;
        // For a comment line only the false result counts; what is left in fields is not checked.
        if (c.row) {
            EXPECT_EQ(fields, c.fields) << c.text;
        }
    }
}

TEST(TextVariableRows, BatchNumbersPickTheirRowWithinTheRows) {
    TextVariableRows rows;
    // Row -1 stands for the row the batch number picks; without rows it is empty.
    EXPECT_TRUE(rows.row(-1).empty());
    for (const char* line : {"one", "two", "three"}) rows.appendLine(line);
    // Batch numbers count from 1 and are held to the rows there are: 0 and -5 give the first, 4
    // the last. The two extremes of int would show an overflow in the arithmetic.
    const std::pair<int, const char*> cases[] = {{0, "one"},
                                                 {-5, "one"},
                                                 {1, "one"},
                                                 {2, "two"},
                                                 {3, "three"},
                                                 {4, "three"},
                                                 {2147483647, "three"},
                                                 {-2147483647 - 1, "one"}};
    for (const auto& [batch, word] : cases) {
        rows.setBatchNumber(batch);
        EXPECT_EQ(rows.row(-1)[0], word) << batch;
    }
    // Other indexes count from 0 and ignore the batch number, which the loop left at a value
    // picking "one". An index past the end gives the last row.
    EXPECT_EQ(rows.row(7)[0], "three");
    EXPECT_EQ(rows.row(1)[0], "two");
}

TEST(TextVariableRows, AProjectKeepsItsRowsUntilTheGoneFileIsReadAgain) {
    const std::string path = projectTempPath("rows.txt");
    writeFileText(path, "Ada\tLondon\nGrace\tArlington\n");
    auto manager = newProjectManager();
    manager->textVariables().setPath(path.c_str());
    manager->textVariables().readFile();
    ASSERT_EQ(manager->textVariables().rowCount(), 2);
    const std::string project = projectText(*manager);
    std::remove(path.c_str());

    auto reread = newProjectManager();
    ASSERT_EQ(readProjectText(*reread, project), 0);
    ASSERT_EQ(reread->textVariables().rowCount(), 2);
    EXPECT_EQ(reread->textVariables().row(1), (TextVariableRows::Row{"Grace", "Arlington"}));
    // Reading a file that is gone empties the rows instead of keeping the project's copy.
    reread->textVariables().readFile();
    EXPECT_EQ(reread->textVariables().rowCount(), 0);
}

// (The stream's one text that cannot travel, an odd run of backslashes before a quote and a separator, is left
// out.)
TEST(TextVariableRows, FieldsWithQuotesAndBackslashesTravelThroughAProject) {
    auto manager = newProjectManager();
    // Covers quotes inside and at the end of a field, a lone backslash before the tab and a field
    // made only of backslashes, where escaping could lose or add a character.
    for (const char* line : {"say \"hi\"\tback\\slash", "ends\\\tquote\"", "\\\"x\t\\\\"})
        manager->textVariables().appendLine(line);
    auto reread = newProjectManager();
    ASSERT_EQ(readProjectText(*reread, projectText(*manager)), 0);
    ASSERT_EQ(reread->textVariables().rowCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reread->textVariables().row(i), manager->textVariables().row(i)) << i;
}

} // namespace
