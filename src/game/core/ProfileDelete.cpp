/*
 * Shows the stored profiles in numbered slots and remembers which one was clicked. enter adds the
 * art and calls fillSlots, which loads the records and writes each one's icon and name into the
 * slot its id points to. A click then goes the other way, from the slot's name to its number to
 * the record with that id, kept in m_selectedRecord. The slots come from onArtLoaded, so without
 * art the records are loaded but nothing is shown.
 */
#include "game/core/ProfileDelete.hpp"

#include "game/core/Profile.hpp"
#include "game/labyrinth/ui/menus/ScreenArt.hpp"
#include "game/labyrinth/ui/menus/ScreenEvents.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/utils/StringToPrimitive.hpp"

namespace game {

using platform::EventType;

ProfileDelete::ProfileDelete(StartMenu& startMenu) : m_startMenu(startMenu) {
    ScreenArt::request(NAME_PROFILE_DELETE_SCREEN, PROFILE_DELETE_URL, m_life, [this] { onArtLoaded(); });
}

ProfileDelete::~ProfileDelete() {
    for (const auto& slot : m_slots)
        ScreenEvents::detach(slot.get(), EventType::Click, this, &ProfileDelete::onButtonClick);
}

void ProfileDelete::onArtLoaded() {
    m_art = ScreenArt::clipOf(NAME_PROFILE_DELETE_SCREEN);
    if (!m_art) {
        tessik::Tracer::traceLog("The profile-deletion screen's art did not load", LOG_NAME);
        return;
    }
    m_slots.clear();
    for (int n = 1; n <= NUM_SLOTS; ++n) {
        auto slot =
            std::dynamic_pointer_cast<platform::Clip>(m_art->getChildByName("mc_slot_" + std::to_string(n)));
        if (!slot) continue;
        slot->gotoAndStop(1);
        writeSlotName(slot, EMPTY_SLOT_TEXT);
        m_slots.push_back(slot);
    }
}

// A slot without a profile_name text field is left as it is.
void ProfileDelete::writeSlotName(const std::shared_ptr<platform::Clip>& slot, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(slot->getChildByName("profile_name")))
        field->setText(text);
}

void ProfileDelete::fillSlots() {
    m_names = tessik::PlayerProfile::readProfiles();
    m_records.clear();
    for (const std::string& name : m_names) {
        if (auto record = tessik::PlayerProfile::loadProfileAs<QuarnelGameSave>(name)) {
            // Done on loading, so every record in m_records has its lists normalised before it can
            // be selected.
            record->normaliseLists();
            m_records.push_back(std::shared_ptr<QuarnelGameSave>(std::move(record)));
        }
    }
    // All slots are emptied before any is filled, so one whose profile has gone since the last
    // visit does not keep the old name and icon.
    for (const auto& slot : m_slots) {
        slot->gotoAndStop(1);
        writeSlotName(slot, EMPTY_SLOT_TEXT);
    }
    for (const auto& record : m_records) {
        // The id is checked before 1 is subtracted: it is compared as unsigned, and id 0 would
        // otherwise wrap round to a huge index.
        if (record->profileId < 1 || record->profileId > static_cast<std::uint32_t>(m_slots.size())) continue;
        const auto& slot = m_slots[record->profileId - 1];
        slot->gotoAndStop(static_cast<int>(record->iconId));
        writeSlotName(slot, record->profileName.value_or(EMPTY_SLOT_TEXT));
    }
}

void ProfileDelete::enter() {
    if (m_art) {
        addChild(m_art);
        ScreenEvents::attach(m_art->getChildByName("b_back_btn").get(), EventType::Click, this,
                             &ProfileDelete::onButtonClick, m_life);
    }
    // Filled on each visit, since the store may have changed since the last one.
    fillSlots();
    for (const auto& slot : m_slots)
        ScreenEvents::attach(slot.get(), EventType::Click, this, &ProfileDelete::onButtonClick, m_life);
}

void ProfileDelete::exit() {
    if (m_art)
        ScreenEvents::detach(m_art->getChildByName("b_back_btn").get(), EventType::Click, this,
                             &ProfileDelete::onButtonClick);
    for (const auto& slot : m_slots)
        ScreenEvents::detach(slot.get(), EventType::Click, this, &ProfileDelete::onButtonClick);
    m_names.clear();
    // A selection lasts for one visit; m_records stays until fillSlots loads it again.
    m_selectedRecord.reset();
    if (m_art && contains(m_art.get())) removeChild(m_art.get());
}

void ProfileDelete::onButtonClick(platform::Event& e) {
    platform::Node* at = e.currentTarget;
    if (!at) return;
    if (at->name() == "b_back_btn") {
        if (m_startMenu.m_profile) {
            m_startMenu.addChild(m_startMenu.m_profile);
            // Profile::enter runs its full sequence, so going back also signs in a demo profile
            // and starts the game before this screen's exit is called.
            m_startMenu.m_profile->enter();
        }
        exit();
        return;
    }
    auto* slot = dynamic_cast<platform::Clip*>(at);
    // Frame 1 marks an empty slot, so clicking it keeps the earlier selection.
    if (!slot || slot->currentFrame() == 1) return;
    // Choosing a profile only selects it: this screen has no step that deletes.
    const std::size_t second = slot->name().find('_', slot->name().find('_') + 1);
    // For mc_slot_2 the text after the second underscore is 2, which selects the record with
    // profileId 2. A number without a record changes nothing.
    const int number =
        second == std::string::npos ? 0 : tessik::StringToPrimitive::toInt(slot->name().substr(second + 1));
    for (const auto& record : m_records) {
        if (static_cast<int>(record->profileId) == number) {
            m_selectedRecord = record;
            break;
        }
    }
}

}  // namespace game
