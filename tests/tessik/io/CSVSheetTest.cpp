#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/Files.hpp"
#include "tessik/io/CSVSheet.hpp"
#include "tessik/support/LogCapture.hpp"

namespace tessik {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The decoded table as plain texts.
Rows decoded(const std::string& text) {
    CSVSheet sheet;
    sheet.data = text;
    sheet.decode();
    Rows rows;
    for (int r = 0; r < sheet.height(); ++r) {
        std::vector<std::string> row;
        // A cell without text is shown as "<null>", so that it cannot be mistaken for an empty
        // cell.
        for (const auto& cell : *sheet.getRow(r)) row.push_back(cell.value_or("<null>"));
        rows.push_back(row);
    }
    return rows;
}

TEST(CSVSheetTest, DecodeDialect) {
    // A line without a comma yields no row, which is why "abc" gives an empty table and a final
    // line end adds nothing. Quotes come off only when a cell both starts and ends with one: a"b"
    // keeps its last quote. Doubled quotes inside a cell are not reduced to one. In the first
    // lone-quote case no comma follows the quote, so that whole piece is dropped and only the last
    // line remains.
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    } cases[] = {
        {"CR LF", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"bar", "a,b|c,d", {{"a", "b"}, {"c", "d"}}},
        {"final line end", "a,b\n", {{"a", "b"}}},
        {"trailing comma", "k,", {{"k", ""}}},
        {"no comma", "abc", {}},
        {"empty text", "", {}},
        {"quoted comma", "\"a,b\",c", {{"a,b", "c"}}},
        {"quoted line breaks", "\"x\ny|z\",w\nm,n", {{"x\ny|z", "w"}, {"m", "n"}}},
        {"doubled quote kept", "\"a\"\"b\",c", {{"a\"\"b", "c"}}},
        {"only a trailing quote", "a\"b\",c", {{"a\"b\"", "c"}}},
        {"trailing quote of an unquoted cell", "x,ab\"\"", {{"x", "ab\"\""}}},
        {"blanks kept", " a , b ", {{" a ", " b "}}},
        // Every line end and comma before the lone quote is inside quotes: the lines
        // up to the one holding it make one piece, split only by the commas after it.
        {"lone quote", "a,b\nc,d\ne\"f\nh,i", {{"h", "i"}}},
        {"lone quote, commas after it", "a,b\ne\"f,g,h\nk,l", {{"a,b\ne\"f", "g", "h"}, {"k", "l"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decoded(c.text), c.rows) << c.name;
    }
}

TEST(CSVSheetTest, DecodeWithoutTextKeepsTheTable) {
    test::LogCapture log;
    CSVSheet sheet;
    sheet.decode();
    EXPECT_FALSE(sheet.getIsDecoded());
    EXPECT_EQ(log.lines(), (std::vector<test::LogLine>{{"data is null.", "CSVSheet"}}));
    // Empty text is not the same as no text: it decodes to a table of no rows, and the sheet
    // counts as decoded.
    sheet.data = "";
    sheet.decode();
    EXPECT_TRUE(sheet.getIsDecoded());
    EXPECT_EQ(sheet.width(), 0);
}

class StringTableTest : public ::testing::Test {
  protected:
    // The log member already exists when this runs, so tests that expect an empty log also check
    // that decoding was silent. The SHORT row has two cells under three headings, for the lookups
    // that reach past its end.
    void SetUp() override {
        sheet.cellNotFoundReturn = "STRING_NOT_FOUND";
        sheet.data = "stringID,english,pc\r\nHELLO,Hello,Hello there\r\nSHORT,only\r\n";
        sheet.decode();
    }
    CSVSheet sheet;
    test::LogCapture log;
};

TEST_F(StringTableTest, CellByName) {
    EXPECT_EQ(sheet.getCellByName("HELLO", "pc"), "Hello there");
    EXPECT_EQ(sheet.getCellByName("stringID", "pc"), "pc");  // the header row is searched too
    EXPECT_TRUE(log.lines().empty());
    // Keys are compared with their case, so "hello" does not find HELLO.
    EXPECT_EQ(sheet.getCellByName("hello", "pc"), "STRING_NOT_FOUND");
    EXPECT_EQ(sheet.getCellByName("hello", "english"), "STRING_NOT_FOUND");
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Row does not exist: key \"hello\" in CSV Table."}))
        << "a missing key is said once";
    // Without this the line about the missing key would still stand in the messages compared
    // below.
    log.clear();
    EXPECT_EQ(sheet.getCellByName("HELLO", "german"), "STRING_NOT_FOUND");
    // Both the row and the column exist here, but the row ends before the column. By name that
    // counts as not found and is logged, whereas by position the same cell answers nullopt in
    // silence.
    EXPECT_EQ(sheet.getCellByName("SHORT", "pc"), "STRING_NOT_FOUND");
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{
                  "Row and/or column does not exist: key \"HELLO\" in CSV Table, column \"german\".",
                  "Row and/or column does not exist: key \"SHORT\" in CSV Table, column \"pc\"."}));
}

TEST_F(StringTableTest, CellsAndRowsByPosition) {
    EXPECT_EQ(sheet.width(), 3);
    EXPECT_EQ(sheet.height(), 3);
    EXPECT_EQ(sheet.getCell(1, 2), "Hello there");
    EXPECT_EQ(sheet.getCell(2, 2), std::nullopt);  // beyond a short row: no text
    EXPECT_TRUE(log.lines().empty());
    // Three rows and three columns make 2 the last index, so 3 is the first one out of bounds.
    EXPECT_EQ(sheet.getCell(3, 0), "STRING_NOT_FOUND");
    EXPECT_EQ(sheet.getCell(0, 3), "STRING_NOT_FOUND");
    EXPECT_EQ(sheet.getRow(-1), nullptr);
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"Row and/or column index out of bounds.",
                                                        "Row and/or column index out of bounds.",
                                                        "Row index out of bounds."}));
    EXPECT_EQ(sheet.toString(),
              "CSV Table (name= CSV Table):\nstringID,english,pc\nHELLO,Hello,Hello there\nSHORT,only\n");
}

TEST(CSVSheetTest, LookupsBeforeDecodingRefuse) {
    test::LogCapture log;
    CSVSheet sheet;
    // Adding a row does not mark the sheet as decoded, so the lookups that ask for that still
    // refuse although the row is there.
    sheet.addRow({"k", "v"});
    EXPECT_EQ(sheet.getRow(0), nullptr);
    EXPECT_EQ(sheet.getRowByName("k"), nullptr);
    EXPECT_EQ(sheet.getCell(0, 1), "v");  // by position it does not ask
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{"Not decoded.", "Not decoded: key \"k\" in CSV Table."}));
    EXPECT_EQ(sheet.toString(), "[object CSVSheet]");
    EXPECT_EQ(CSVSheet().width(), 0);
}

TEST(CSVSheetTest, EncodeQuotesEveryCellAndEndsEveryRow) {
    CSVSheet sheet;
    sheet.addRow({"a", "b"});
    // A cell without text is written as the word "null", in quotes like the others.
    sheet.addRow({CSVSheet::cellOf(1), CSVSheet::cellOf(2.5), std::nullopt});
    sheet.insertRow({"first", "row"}, 0);
    sheet.encode();
    EXPECT_EQ(sheet.data, "\"first\",\"row\"\n\"a\",\"b\"\n\"1\",\"2.5\",\"null\"\n");
    EXPECT_TRUE(sheet.getIsDecoded());
    sheet.removeRow(0);
    // rowCode sets the line end that encode() writes; decode() takes CR LF as well as LF, so the
    // text still reads back.
    sheet.rowCode = "\r\n";
    sheet.encode();
    EXPECT_EQ(sheet.data, "\"a\",\"b\"\r\n\"1\",\"2.5\",\"null\"\r\n");
    // What the sheet writes, it reads back.
    sheet.decode();
    // The missing cell comes back as the text "null", not as nullopt: the difference is lost on
    // the way through the file.
    EXPECT_EQ(sheet.getRow(1)->at(2), "null");
    sheet.clear();
    EXPECT_FALSE(sheet.getIsDecoded());
    EXPECT_EQ(sheet.height(), 0);
}

}  // namespace
}  // namespace tessik

namespace tessik {
namespace {

TEST(CSVSheetTest, LoadsFromTheApplicationFolder) {
    // The folder is shared by the whole process, so it is reset at the end. The checks between are
    // EXPECT and not ASSERT, which would return early and leave it set for later tests.
    platform::Files::setAppFolder(QD_TEST_FIXTURES);
    CSVSheet sheet("two_rows.csv");
    sheet.decode();
    EXPECT_EQ(sheet.getCellByName("HELLO", "pc"), "Hello, there");
    test::LogCapture log;
    CSVSheet missing("no_such_file.csv");
    // A file that cannot be found leaves data unset rather than empty, so a later decode() would
    // refuse it.
    EXPECT_FALSE(missing.data.has_value());
    platform::Files::reset();
}

}  // namespace
}  // namespace tessik
