#pragma once
// One table of text cells, read from and written to comma-separated text. The
// game reads its string tables with it and writes the metrics table.
//
// Reading: a row ends at every character of rowDelim (carriage return, line
// feed, "|") and a cell at every character of colDelim (",") that lies outside
// double quotes; rows with fewer than two cells are dropped. Writing: every
// cell enclosed in cellEncapsulator, cells joined by colCode, every row
// followed by rowCode; nothing inside a cell is escaped.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessik {

class CSVSheet {
  public:
    static constexpr std::string_view LOG_NAME = "CSVSheet";

    using Cell = std::optional<std::string>;  // no value: "null" when written
    using Row = std::vector<Cell>;

    // The raw text in both directions: set it before decode(); encode() leaves its text here.
    std::optional<std::string> data;

    std::string tableName = "CSV Table";
    std::string rowDelim = "\r\n|";
    std::string colDelim = ",";
    std::string rowCode = "\n";
    std::string colCode = ",";
    std::string cellEncapsulator = "\"";
    Cell cellNotFoundReturn;

    CSVSheet() = default;
    // Reads the file at the location (relative to the application folder) into
    // data; decode() once it is there. A file that does not read leaves data null.
    explicit CSVSheet(const std::string& location);

    // Logs, naming tableName, a table that decodes to no rows or to its header
    // row alone, and a quote left open.
    void decode();
    void encode();

    // A miss is logged with the key, the column and the table's name, once for
    // each key until the next decode().
    Cell getCellByName(std::string_view rowKey, std::string_view columnName) const;
    // nullptr when there is no such row (logged once a key).
    const Row* getRowByName(std::string_view rowKey) const;
    const Row* getRow(int index) const;
    Cell getCell(int rowIndex, int columnIndex) const;

    void addRow(Row row);
    void insertRow(Row row, int index);
    void removeRow(int index);
    void clear();

    int width() const;
    int height() const { return static_cast<int>(m_table.size()); }
    bool getIsDecoded() const { return m_isDecoded; }

    std::string toString() const;

    // A number's cell text, in its shortest decimal form.
    static Cell cellOf(double number);

  private:
    // Logs the line unless this table has said it since it was last decoded.
    void reportOnce(std::string message) const;
    // "key "K" in TABLE", for the lines about a lookup.
    std::string place(std::string_view rowKey) const;

    std::vector<Row> m_table;
    bool m_isDecoded = false;
    mutable std::set<std::string> m_reported;
};

}  // namespace tessik
