/*
 * Turns the current profile into a two-row sheet, encodes it as CSV and writes it under the
 * profile's name. Without a profile nothing is written. Header and values are built separately, so
 * a column added to one needs its partner at the same place in the other.
 */
#include "game/newCore/Metrics.hpp"

#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"

namespace game {

namespace {
tessik::CSVSheet::Cell number(std::uint32_t v) { return std::to_string(v); }
}  // namespace

Metrics::Metrics() { m_fileIO.extension = ".csv"; }

tessik::CSVSheet::Row Metrics::header() {
    tessik::CSVSheet::Row row{"INITIALS",          "FILE TIMESTAMP",    "ICON ID",           "ICON NAME",
                              "ICON COLOR",        "HIGHEST LEVEL UNLOCKED", "GLUCOSE PLAY CNT", "METHANOL PLAY CNT",
                              "TEARGAS PLAY CNT",  "RESPIRATION PLAY CNT"};
    // Ten fixed columns and two for each of 20 levels make the 50.
    for (int n = 1; n <= NUM_LEVELS; ++n) {
        row.emplace_back("LVL " + std::to_string(n) + " DURATION");
        row.emplace_back("LVL " + std::to_string(n) + " PLAY CNT");
    }
    return row;
}

void Metrics::writeMetrics() {
    const std::shared_ptr<QuarnelGameSave> profile = Global::currentProfile;
    if (!profile) return;
    // The loop below indexes up to 20, so both lists need their 21 slots first; this changes the
    // profile itself.
    profile->normaliseLists();
    // The sheet is a member and would otherwise still hold the rows of the last write.
    m_sheet.clear();
    m_sheet.addRow(header());
    tessik::CSVSheet::Row values{profile->initials,           profile->timestamp,
                                 number(profile->iconId),     profile->iconName,
                                 profile->iconColor,          number(profile->highestLevel),
                                 number(profile->glucosePlayed), number(profile->methanolPlayed),
                                 number(profile->teargasPlayed), number(profile->respirationPlayed)};
    for (int n = 1; n <= NUM_LEVELS; ++n) {
        values.push_back(number(profile->levelDurations[static_cast<std::size_t>(n)]));
        values.push_back(number(profile->levelPlays[static_cast<std::size_t>(n)]));
    }
    m_sheet.addRow(std::move(values));
    m_sheet.encode();
    // An unsaved record has no name; the file writer refuses it with its own log line.
    m_fileIO.writeFile(profile->profileName.value_or(""), m_sheet.data.value_or(""));
}

}  // namespace game
