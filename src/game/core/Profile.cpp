/*
 * Keeps the stored profiles down to the four class profiles and signs a player in before the game
 * starts. enter runs the main path in one go: verifyProfiles repairs the store, reorderProfiles
 * reads it back into m_records and the slot pictures, and selectDemoProfile saves a new demo
 * record, starts the game and calls exit. A second path leads from a slot click through
 * selectProfile to onPasswordFocusOut, with m_selectedRecord carrying the choice between them.
 * Both paths set Global::currentProfile before startGame. The art arrives separately through
 * onArtLoaded, and until then m_slots is empty.
 */
#include "game/core/Profile.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/core/Game.hpp"
#include "game/core/ProfileDelete.hpp"
#include "game/labyrinth/ui/menus/ScreenArt.hpp"
#include "game/labyrinth/ui/menus/ScreenEvents.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Metrics.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/host/Files.hpp"
#include "platform/display/Stage.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/utils/StringToPrimitive.hpp"

namespace game {

using platform::EventType;
using tessik::PlayerProfile;

// While this is empty, drawDemoName falls back to systemRandom.
Profile::RandomSource Profile::ms_random;

namespace {
double systemRandom() {
    // Being static, the generator is seeded once, on the first call, and later calls continue its
    // sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

std::string className(std::size_t slot) {
    return std::string(Profile::CLASS_PREFIX) + std::to_string(slot);
}

// One existing file, either the save or the csv, is enough to make the name count as taken.
bool demoNameIsFree(const std::string& name) {
    return !platform::Files::exists(platform::Folder::Storage,
                                    "profiles/" + name + PlayerProfile::getFileExtension(true)) &&
           !platform::Files::exists(platform::Folder::Storage, "data/" + name + ".csv");
}
}  // namespace

void Profile::setRandomSource(RandomSource source) {
    ms_random = std::move(source);
}
void Profile::reset() {
    ms_random = nullptr;
}

Profile::Profile(StartMenu& startMenu, Game& game) : m_startMenu(startMenu), m_game(game) {
    // Requested in the constructor's body, when all members are initialised, so onArtLoaded finds
    // them ready however early it is called.
    ScreenArt::request(NAME_PROFILE_SCREEN, PROFILE_SCREEN_URL, m_life, [this] { onArtLoaded(); });
}

// The clips are shared and may outlive this object, so their click listeners are taken off here.
Profile::~Profile() {
    for (const auto& slot : m_slots)
        ScreenEvents::detach(slot.get(), EventType::Click, this, &Profile::onButtonClick);
}

void Profile::onArtLoaded() {
    m_art = ScreenArt::clipOf(NAME_PROFILE_SCREEN);
    if (!m_art) {
        tessik::Tracer::traceLog("The profile screen's art did not load", LOG_NAME);
        return;
    }
    m_slots.clear();
    for (int n = 1; n <= NUM_SLOTS; ++n) {
        auto slot =
            std::dynamic_pointer_cast<platform::Clip>(m_art->getChildByName("mc_slot_" + std::to_string(n)));
        if (!slot) {
            tessik::Tracer::traceLog("profile art lacks mc_slot_" + std::to_string(n), LOG_NAME);
            continue;
        }
        // Frame 1 stands for an empty slot: selectProfile goes no further for a slot that shows
        // it.
        slot->gotoAndStop(1);
        m_slots.push_back(slot);
    }
    m_records.clear();
}

// Gives null without art. A dynamic cast of null is null too, so callers that cast need only check
// the result.
std::shared_ptr<platform::Node> Profile::part(const char* name) const {
    return m_art ? m_art->getChildByName(name) : nullptr;
}

void Profile::enter() {
    // Without the art (a Play press before it arrived) the checks and the sign-in still run, once.
    if (m_art) {
        addChild(m_art);
        ScreenEvents::attach(part("b_delete_btn").get(), EventType::Click, this, &Profile::onButtonClick,
                             m_life);
        ScreenEvents::attach(part("b_back_btn").get(), EventType::Click, this, &Profile::onButtonClick,
                             m_life);
    }
    // The order matters: reorderProfiles lists what verifyProfiles left in the store, and the demo
    // profile is saved after both, so it is not among the records listed here.
    verifyProfiles();
    reorderProfiles();
    for (const auto& slot : m_slots)
        ScreenEvents::attach(slot.get(), EventType::Click, this, &Profile::onButtonClick, m_life);
    // This ends in exit, so the listeners attached above are already off and the art removed when
    // enter returns.
    selectDemoProfile();
}

void Profile::exit() {
    m_names.clear();
    m_selectedSlot = 0;
    m_selectedRecord.reset();
    ScreenEvents::detach(part("b_delete_btn").get(), EventType::Click, this, &Profile::onButtonClick);
    ScreenEvents::detach(part("b_back_btn").get(), EventType::Click, this, &Profile::onButtonClick);
    ScreenEvents::detach(part("ti_password").get(), EventType::FocusOut, this, &Profile::onPasswordFocusOut);
    for (const auto& slot : m_slots)
        ScreenEvents::detach(slot.get(), EventType::Click, this, &Profile::onButtonClick);
    // The check lets exit run when the art is not a child, for example on a second call.
    if (m_art && contains(m_art.get())) removeChild(m_art.get());
}

void Profile::onButtonClick(platform::Event& e) {
    platform::Node* at = e.currentTarget;
    if (!at) return;
    if (at->name() == "b_back_btn") {
        exit();
    } else if (at->name() == "b_delete_btn") {
        if (m_startMenu.m_profileDelete) {
            m_startMenu.addChild(m_startMenu.m_profileDelete);
            m_startMenu.m_profileDelete->enter();
        }
        exit();
    } else if (auto* slot = dynamic_cast<platform::Clip*>(at)) {
        selectProfile(slot->name(), slot->currentFrame());
    }
}

void Profile::verifyProfiles() {
    // A class profile is known by its name, not by where the store lists it:
    // one damaged or stray file must not push the others out of place and take
    // their records with it.
    std::vector<std::string> names = PlayerProfile::readProfiles();
    std::vector<bool> classKept(CLASS_PASSWORDS.size(), false);
    // Walking backwards keeps the unvisited entries in place when one is erased. With Class0,
    // User7, Class1, entry 2 is kept, entry 1 is deleted, and Class0 is still at index 0.
    for (std::size_t i = names.size(); i-- > 0;) {
        bool keep = false;
        for (std::size_t slot = 0; slot < CLASS_PASSWORDS.size(); ++slot) {
            if (names[i] != className(slot)) continue;
            const auto record = PlayerProfile::loadProfileAs<QuarnelGameSave>(names[i]);
            // The right file name is not enough: the file must load and hold the same name and the
            // slot's password. Otherwise it is deleted below and a new record takes its place.
            keep =
                record && record->profileName == className(slot) && record->password == CLASS_PASSWORDS[slot];
            if (keep) classKept[slot] = true;
            break;
        }
        if (!keep) {
            PlayerProfile::deleteProfile(names[i]);
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t slot = 0; slot < CLASS_PASSWORDS.size(); ++slot) {
        if (classKept[slot]) continue;
        std::shared_ptr<QuarnelGameSave> record = makeClassRecord(static_cast<int>(slot));
        PlayerProfile::saveProfile(record.get(), className(slot));
        // writeMetrics is given no record, so the new one is made current before the call.
        Global::currentProfile = record;
        Global::metrics().writeMetrics();
        names.push_back(className(slot));
    }
    m_names = std::move(names);
    // The class records were current only for writing their metrics; none may stay signed in.
    Global::currentProfile.reset();
}

void Profile::reorderProfiles() {
    m_names = PlayerProfile::readProfiles();
    m_records.clear();
    for (const std::string& name : m_names) {
        auto record = PlayerProfile::loadProfileAs<QuarnelGameSave>(name);
        if (!record) continue;
        // A file written with shorter level lists must not be counted into past their end once signed in.
        record->normaliseLists();
        m_records.push_back(std::shared_ptr<QuarnelGameSave>(std::move(record)));
    }
    // Every slot goes back to empty first, so a picture from an earlier visit cannot remain for a
    // profile that is gone.
    for (const auto& slot : m_slots) slot->gotoAndStop(1);
    for (const auto& record : m_records) {
        // Ids count from 1 and positions from 0, so id 3 sets m_slots[2]. Id 0 and ids beyond the
        // slots are skipped, which means all records when there is no art.
        if (record->profileId < 1 || record->profileId > static_cast<std::uint32_t>(m_slots.size())) continue;
        m_slots[record->profileId - 1]->gotoAndStop(static_cast<int>(record->iconId));
    }
}

std::shared_ptr<QuarnelGameSave> Profile::makeClassRecord(int slot) {
    auto record = std::make_shared<QuarnelGameSave>();
    record->profileId = static_cast<std::uint32_t>(slot + 1);
    record->password = CLASS_PASSWORDS[static_cast<std::size_t>(slot)];
    record->initials = className(static_cast<std::size_t>(slot));
    // Frame 1 is taken by the empty slot, so slots 0 to 3 get icons 2 to 5 while their ids run
    // from 1 to 4.
    record->iconId = static_cast<std::uint32_t>(slot + 2);
    return record;
}

std::string Profile::drawDemoName() {
    // An earlier play's files must survive: draw again while either file is taken.
    std::string name;
    for (int attempt = 0; attempt < NUM_DEMO_NAMES; ++attempt) {
        const double r = ms_random ? ms_random() : systemRandom();
        // A draw of 0.0425 gives 42 and the name User42. The clamp keeps a source that answers
        // exactly 1.0 at 999 instead of 1000.
        const int number =
            std::clamp(static_cast<int>(std::floor(r * NUM_DEMO_NAMES)), 0, NUM_DEMO_NAMES - 1);
        name = "User" + std::to_string(number);
        if (demoNameIsFree(name)) return name;
    }
    // Drawing keeps missing: look for any free number before giving one up.
    for (int number = 0; number < NUM_DEMO_NAMES; ++number) {
        const std::string candidate = "User" + std::to_string(number);
        if (demoNameIsFree(candidate)) return candidate;
    }
    tessik::Tracer::traceLog("Every demo profile name is taken; reusing " + name, LOG_NAME);
    return name;
}

// The record has the id, initials and icon of class slot 0 but its own password. Its drawn name is
// not a class name, so verifyProfiles deletes the profile on the next enter.
void Profile::selectDemoProfile() {
    auto record = std::make_shared<QuarnelGameSave>();
    record->profileId = 1;
    record->password = DEMO_PASSWORD;
    record->initials = className(0);
    record->iconId = 2;
    Global::currentProfile = record;
    PlayerProfile::saveProfile(record.get(), drawDemoName());
    m_startMenu.hideMenu();
    m_game.startGame();
    exit();
}

void Profile::selectProfile(const std::string& slotName, int slotFrame) {
    // The number follows the second underscore: in mc_slot_3 that is at index 7, so the text from
    // index 8 gives 3. With fewer than two underscores the result is 0.
    const std::size_t second = slotName.find('_', slotName.find('_') + 1);
    m_selectedSlot =
        second == std::string::npos ? 0 : tessik::StringToPrimitive::toInt(slotName.substr(second + 1));
    if (slotFrame == 1) return;
    m_selectedRecord.reset();
    for (const auto& record : m_records) {
        if (static_cast<int>(record->profileId) == m_selectedSlot) {
            m_selectedRecord = record;
            break;
        }
    }
    auto field = std::dynamic_pointer_cast<platform::TextField>(part("ti_password"));
    if (!field) return;
    // Cleared before the focus moves there, so text left from an earlier try is not compared with
    // this profile's password.
    field->setText("");
    if (platform::Stage* stage = field->stage()) stage->setFocus(field);
    ScreenEvents::attach(field.get(), EventType::FocusOut, this, &Profile::onPasswordFocusOut, m_life);
}

void Profile::onPasswordFocusOut(platform::Event&) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(part("ti_password"));
    // A wrong password returns without a message and leaves the listener attached, so the next
    // loss of focus checks again.
    if (!field || !m_selectedRecord || field->text() != m_selectedRecord->password.value_or("")) return;
    // The global takes its own share of the record, which therefore survives the reset of
    // m_selectedRecord in exit.
    Global::currentProfile = m_selectedRecord;
    PlayerProfile::saveProfile(m_selectedRecord.get(), m_selectedRecord->profileName.value_or(""));
    m_startMenu.hideMenu();
    m_game.startGame();
    exit();
}

}  // namespace game
