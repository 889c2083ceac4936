/*
 * Lets a player pick one of several pictures and type a name, then stores both in the current
 * profile. onArtLoaded prepares the containers and the field, enter and exit attach and detach the
 * clicks, and onButtonClick keeps the choice in m_chosen. createProfile reads that choice, saves
 * the record and starts the game; it needs a current profile to be set beforehand, because it
 * changes that record and makes none itself.
 */
#include "game/core/ProfileCreate.hpp"

#include "game/core/Game.hpp"
#include "game/core/Profile.hpp"
#include "game/labyrinth/ui/menus/ScreenArt.hpp"
#include "game/labyrinth/ui/menus/ScreenEvents.hpp"
#include "game/labyrinth/ui/menus/StartMenu.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/Metrics.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"

namespace game {

using platform::EventType;

ProfileCreate::ProfileCreate(StartMenu& startMenu) : m_startMenu(startMenu) {
    ScreenArt::request(NAME_PROFILE_CREATE_SCREEN, PROFILE_CREATE_URL, m_life, [this] { onArtLoaded(); });
}

ProfileCreate::~ProfileCreate() {
    for (const auto& box : m_containers)
        ScreenEvents::detach(box.get(), EventType::Click, this, &ProfileCreate::onButtonClick);
}

void ProfileCreate::onArtLoaded() {
    m_art = ScreenArt::clipOf(NAME_PROFILE_CREATE_SCREEN);
    if (!m_art) {
        tessik::Tracer::traceLog("The profile-creation screen's art did not load", LOG_NAME);
        return;
    }
    m_containers.clear();
    // Containers the art lacks are skipped, so m_containers may hold fewer than CONTAINER_NUM.
    for (int n = 1; n <= CONTAINER_NUM; ++n) {
        auto box = std::dynamic_pointer_cast<platform::Clip>(
            m_art->getChildByName("mc_container_" + std::to_string(n)));
        if (!box) continue;
        box->gotoAndStop("unselected");
        // Each container shows its own picture: container 1 stops its image at frame 1, container
        // 4 at frame 4.
        if (auto image = std::dynamic_pointer_cast<platform::Clip>(box->getChildByName("mc_image")))
            image->gotoAndStop(n);
        m_containers.push_back(box);
    }
    if (auto field = nameField()) field->setMaxChars(MAXIMUM_NAME_LENGTH);
}

// Null when the art, the child or the expected type is missing; callers test for it.
std::shared_ptr<platform::TextField> ProfileCreate::nameField() const {
    return m_art ? std::dynamic_pointer_cast<platform::TextField>(m_art->getChildByName("tf_profile_name"))
                 : nullptr;
}

void ProfileCreate::enter() {
    // Without art there is nothing to show or click, so entering does nothing.
    if (!m_art) return;
    addChild(m_art);
    for (const char* name : {"b_back_btn", "b_accept_btn"})
        ScreenEvents::attach(m_art->getChildByName(name).get(), EventType::Click, this,
                             &ProfileCreate::onButtonClick, m_life);
    for (const auto& box : m_containers)
        ScreenEvents::attach(box.get(), EventType::Click, this, &ProfileCreate::onButtonClick, m_life);
    if (auto field = nameField()) field->setText("");
}

void ProfileCreate::exit() {
    if (m_art) {
        for (const char* name : {"b_back_btn", "b_accept_btn"})
            ScreenEvents::detach(m_art->getChildByName(name).get(), EventType::Click, this,
                                 &ProfileCreate::onButtonClick);
    }
    for (const auto& box : m_containers)
        ScreenEvents::detach(box.get(), EventType::Click, this, &ProfileCreate::onButtonClick);
    // The picture is unmarked before m_chosen is reset, since the index is needed to find it. The
    // next visit then starts with no choice.
    if (m_chosen >= 0 && m_chosen < static_cast<int>(m_containers.size()))
        m_containers[static_cast<std::size_t>(m_chosen)]->gotoAndStop("unselected");
    m_chosen = -1;
    if (m_art && contains(m_art.get())) removeChild(m_art.get());
}

void ProfileCreate::onButtonClick(platform::Event& e) {
    platform::Node* at = e.currentTarget;
    if (!at) return;
    if (at->name() == "b_back_btn") {
        // The profile screen is entered before this one leaves, and its enter runs through to
        // starting the game.
        if (m_startMenu.m_profile) {
            m_startMenu.addChild(m_startMenu.m_profile);
            m_startMenu.m_profile->enter();
        }
        exit();
        return;
    }
    if (at->name() == "b_accept_btn") {
        // The confirmation step of this screen is empty: a name and a picture lead nowhere yet.
        return;
    }
    for (std::size_t i = 0; i < m_containers.size(); ++i) {
        if (m_containers[i].get() != at) continue;
        // The old choice is unmarked before the new one is marked, so a second click on the same
        // picture leaves it selected.
        if (m_chosen >= 0 && m_chosen < static_cast<int>(m_containers.size()))
            m_containers[static_cast<std::size_t>(m_chosen)]->gotoAndStop("unselected");
        m_containers[i]->gotoAndStop("selected");
        m_chosen = static_cast<int>(i);
    }
}

void ProfileCreate::createProfile(Game& game) {
    const auto field = nameField();
    const std::shared_ptr<QuarnelGameSave> record = Global::currentProfile;
    // Nothing is saved without a current profile, a name field and a chosen picture.
    if (!record || !field || m_chosen < 0) return;
    record->initials = field->text();
    // Choices 0 to 3 become icons 2 to 5, the same range makeClassRecord uses, because frame 1
    // means an empty slot.
    record->iconId = static_cast<std::uint32_t>(m_chosen + 2);
    tessik::PlayerProfile::saveProfile(record.get(), field->text());
    Global::metrics().writeMetrics();
    m_startMenu.hideMenu();
    game.startGame();
    // Comes last because exit sets m_chosen back to -1, and the icon above is worked out from it.
    exit();
}

}  // namespace game
