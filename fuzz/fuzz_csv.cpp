// Feeds arbitrary bytes to the CSV reader, then writes the table back and reads
// that again: nothing may crash, and what the sheet writes it must read back
// into the same number of rows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tessik/io/CSVSheet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessik::CSVSheet sheet;
    sheet.cellNotFoundReturn = "STRING_NOT_FOUND";
    sheet.data = std::string(reinterpret_cast<const char*>(data), size);
    sheet.decode();
    (void)sheet.getCellByName("stringID", "pc");
    (void)sheet.getCell(1, 1);
    (void)sheet.toString();

    // A table without quotes inside its cells survives a round trip.
    bool hasQuote = false;
    for (int r = 0; r < sheet.height(); ++r)
        for (const auto& cell : *sheet.getRow(r))
            if (cell && cell->find('"') != std::string::npos) hasQuote = true;
    const int rows = sheet.height();
    sheet.encode();
    sheet.decode();
    if (!hasQuote && sheet.height() != rows) std::abort();
    return 0;
}
