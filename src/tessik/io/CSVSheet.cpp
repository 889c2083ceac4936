/*
 * Turns delimited text into a table of cells and back, and answers lookups by key or by position.
 * Decoding splits the text into rows and each row into cells with the same quote-aware splitter,
 * then replaces the table. The first row serves as the header: its cells name the columns and its
 * length is the table's width. Lookups by name need the decoded flag, which decode() and encode()
 * set and clear() takes away, while adding rows leaves it alone. Messages about failed name
 * lookups are remembered so that each is logged once until the next decode().
 */
#include "tessik/io/CSVSheet.hpp"

#include <algorithm>
#include <set>

#include "platform/host/Files.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/NumberText.hpp"

namespace tessik {
namespace {

constexpr char QUOTE = '"';

// Splits the text at the delimiter characters that lie outside double quotes: a
// character is outside when the number of quotes after it, to the end of the
// text, is even. The quotes are counted once, so this stays linear.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, std::string_view delimiters) {
    // Holds the number of quotes still ahead, lowered as each one is passed. In a,"b,c" it starts
    // at 2: the first comma has 2 quotes after it and splits, the second has 1 and stays, giving a
    // and "b,c".
    std::size_t quotesAfter = static_cast<std::size_t>(std::count(text.begin(), text.end(), QUOTE));
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == QUOTE) {
            --quotesAfter;
            continue;
        }
        if (quotesAfter % 2 == 0 && delimiters.find(c) != std::string_view::npos) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last delimiter is always a piece, even when empty, so the result has at
    // least one entry.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

CSVSheet::CSVSheet(const std::string& location) {
    if (auto text = platform::Files::read(platform::Folder::App, location)) data = std::move(*text);
}

void CSVSheet::decode() {
    // With no data the earlier table, the decoded flag and the remembered messages all stay as
    // they were.
    if (!data) {
        Tracer::traceLog("data is null.", LOG_NAME);
        return;
    }
    // The pieces below are views into data, so it must not change until their text has been copied
    // into cells.
    const std::string_view text = *data;
    std::vector<Row> table;
    if (!text.empty()) {
        for (std::string_view piece : splitOutsideQuotes(text, rowDelim)) {
            auto cells = splitOutsideQuotes(piece, colDelim);
            // Each delimiter character ends a row by itself, so a carriage return and line feed
            // pair leaves an empty piece between them. That piece splits into one cell and is
            // dropped here, as are blank lines.
            if (cells.size() < 2) continue;
            Row row;
            row.reserve(cells.size());
            for (std::string_view cell : cells) {
                // One enclosing quote is taken off each end, the closing one only if there was an
                // opening one. The second empty test covers a cell that is a single quote. Quotes
                // further in stay as they are: "a""b" becomes a""b.
                if (!cell.empty() && cell.front() == QUOTE) {
                    cell.remove_prefix(1);
                    if (!cell.empty() && cell.back() == QUOTE) cell.remove_suffix(1);
                }
                row.emplace_back(std::string(cell));
            }
            table.push_back(std::move(row));
        }
    }
    m_table = std::move(table);
    m_isDecoded = true;
    // Forgetting the old messages lets a lookup that still misses in the new table be logged
    // again.
    m_reported.clear();
    // A table that holds nothing makes every later lookup miss; its cause is said
    // here once, so the misses need not each guess at it. A quote left open turns
    // the rows inside out, so what they then count to says nothing more.
    if (std::count(text.begin(), text.end(), QUOTE) % 2 != 0)
        Tracer::traceLog(tableName +
                             ": a quote is never closed, so its rows may be split wrongly "
                             "(is the text cut short?).",
                         LOG_NAME);
    else if (m_table.empty()) {
        // Row separators count as blank here, so a text of nothing but line ends and bars is
        // reported as empty.
        const bool blank = text.find_first_not_of(" \t\r\n|") == std::string_view::npos;
        Tracer::traceLog(
            tableName + ": decodes to no rows (" +
                (blank ? std::string("the text is empty") : std::string("no line holds two cells")) + ").",
            LOG_NAME);
    } else if (m_table.size() == 1) {
        Tracer::traceLog(tableName + ": decodes to its header row alone.", LOG_NAME);
    }
}

// The whole message is the key, so misses on two columns of one row are two entries and are both
// logged. The set is mutable because the lookups that report are const.
void CSVSheet::reportOnce(std::string message) const {
    if (m_reported.insert(message).second) Tracer::traceLog(message, LOG_NAME);
}

std::string CSVSheet::place(std::string_view rowKey) const {
    return "key \"" + std::string(rowKey) + "\" in " + tableName;
}

// Replaces data with the text of the whole table, header included; an empty table gives an empty
// text, not a null one.
void CSVSheet::encode() {
    std::string out;
    for (const Row& row : m_table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += colCode;
            out += cellEncapsulator;
            // A cell without a value is written as the word null, so decoding the result yields
            // that text, not a missing value.
            out += row[i] ? *row[i] : std::string("null");
            out += cellEncapsulator;
        }
        out += rowCode;
    }
    data = std::move(out);
    // A table built with addRow() alone is not open to lookups by name; encoding it makes it so
    // without a decode().
    m_isDecoded = true;
}

const CSVSheet::Row* CSVSheet::getRowByName(std::string_view rowKey) const {
    if (!m_isDecoded) {
        reportOnce("Not decoded: " + place(rowKey) + ".");
        return nullptr;
    }
    // The scan starts at the header and the first match wins, so a later row with the same key is
    // never reached. Cells without a value match no key. The returned pointer leads into the table
    // and may be left dangling once rows are added or removed.
    for (const Row& row : m_table)
        if (!row.empty() && row.front() && *row.front() == rowKey) return &row;
    // A text asked for every frame would otherwise fill the log with one line.
    reportOnce("Row does not exist: " + place(rowKey) + ".");
    return nullptr;
}

// Finds the row by its first cell and the column by the first matching header cell, then takes the
// cell where they cross.
CSVSheet::Cell CSVSheet::getCellByName(std::string_view rowKey, std::string_view columnName) const {
    const Row* row = getRowByName(rowKey);
    std::size_t column = 0;
    bool haveColumn = false;
    if (!m_table.empty()) {
        const Row& header = m_table.front();
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] && *header[i] == columnName) {
                column = i;
                haveColumn = true;
                break;
            }
        }
    }
    // A row may be shorter than the header, so a known column can still lie past its end; that
    // counts as a miss.
    if (row && haveColumn && column < row->size()) return (*row)[column];
    // A missing row has been said by getRowByName.
    if (row)
        reportOnce("Row and/or column does not exist: " + place(rowKey) + ", column \"" +
                   std::string(columnName) + "\".");
    return cellNotFoundReturn;
}

const CSVSheet::Row* CSVSheet::getRow(int index) const {
    if (!m_isDecoded) {
        Tracer::traceLog("Not decoded.", LOG_NAME);
        return nullptr;
    }
    if (index >= 0 && index < height()) return &m_table[static_cast<std::size_t>(index)];
    Tracer::traceLog("Row index out of bounds.", LOG_NAME);
    return nullptr;
}

CSVSheet::Cell CSVSheet::getCell(int rowIndex, int columnIndex) const {
    // The width is that of the header, so cells of a longer row beyond it are out of bounds here.
    // The decoded flag is not consulted, unlike in getRow().
    if (rowIndex >= 0 && rowIndex < height() && columnIndex >= 0 && columnIndex < width()) {
        const Row& row = m_table[static_cast<std::size_t>(rowIndex)];
        if (static_cast<std::size_t>(columnIndex) < row.size())
            return row[static_cast<std::size_t>(columnIndex)];
        // Inside the table but past the end of a short row, the result is a cell with no value and
        // no log line, not cellNotFoundReturn.
        return std::nullopt;
    }
    Tracer::traceLog("Row and/or column index out of bounds.", LOG_NAME);
    return cellNotFoundReturn;
}

void CSVSheet::addRow(Row row) {
    m_table.push_back(std::move(row));
}

void CSVSheet::insertRow(Row row, int index) {
    // Positions past the end append, before the start insert first.
    const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, height()));
    // Inserting at 0 makes the new row the header, which changes the width and the column names
    // used by lookups.
    m_table.insert(m_table.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
}

void CSVSheet::removeRow(int index) {
    if (index < 0 || index >= height()) return;
    m_table.erase(m_table.begin() + index);
}

// Leaves data untouched, so a later decode() can build the table again from the same text.
void CSVSheet::clear() {
    m_table.clear();
    m_isDecoded = false;
}

int CSVSheet::width() const {
    return m_table.empty() ? 0 : static_cast<int>(m_table.front().size());
}

std::string CSVSheet::toString() const {
    if (!m_isDecoded) return "[object CSVSheet]";
    std::string out = "CSV Table (name= " + tableName + "):\n";
    for (const Row& row : m_table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            out += row[i] ? *row[i] : std::string("null");
        }
        out += '\n';
    }
    return out;
}

CSVSheet::Cell CSVSheet::cellOf(double number) {
    return NumberText::toText(number);
}

}  // namespace tessik
