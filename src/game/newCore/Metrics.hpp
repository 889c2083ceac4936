#pragma once
// Writes the signed-in profile as a metrics table: one CSV file per profile in
// the storage folder's "data", a header of 50 columns and one row, rewritten whole.

#include <string>

#include "tessik/io/CSVSheet.hpp"
#include "tessik/io/FileIO.hpp"

namespace game {

class Metrics {
public:
    static constexpr int NUM_LEVELS = 20;
    Metrics();
    void writeMetrics();
    // The 50 header texts in column order.
    static tessik::CSVSheet::Row header();

private:
    tessik::CSVSheet m_sheet;
    tessik::FileIO m_fileIO;
};

}  // namespace game
