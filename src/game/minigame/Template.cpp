/*
 * Drives a molecule under construction: the constructor picks the art, init adds it and turns its
 * named children into drop zones, showCarbonChain starts the reveal and the drift, and exit lets
 * the zones go. A zone stands both in m_dropZones and in the list of its element. Links between
 * zones carry the build order: carbonChainComplete reveals an open carbon only once the zone it
 * links to is filled.
 */
#include "game/minigame/Template.hpp"

#include "game/minigame/Atom.hpp"
#include "game/minigame/DropZone.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace game {

namespace {
constexpr const char* LOG_NAME = "[Template]";
}

void Template::setArt(std::string_view symbol) { m_asset = platform::ArtLibrary::makeSymbol(symbol); }

void Template::addArt(double driftX, double driftY) {
    if (m_asset && !contains(m_asset.get())) addChild(m_asset);
    dx = driftX;
    dy = driftY;
}

std::shared_ptr<DropZone> Template::addZone(const std::string& child, const char* accepted,
                                            std::shared_ptr<DropZone> linked) {
    auto clip = m_asset ? std::dynamic_pointer_cast<platform::Clip>(m_asset->getChildByName(child)) : nullptr;
    if (!clip) {
        tessik::Tracer::traceLog("No zone " + child + " in the template's art", LOG_NAME);
        return nullptr;
    }
    auto zone = platform::make<DropZone>(std::move(clip), accepted, std::move(linked));
    m_dropZones.push_back(zone);
    // As a string_view, so that == compares the text and not the pointers; anything other than
    // carbon or oxygen lands in the hydrogen list.
    const std::string_view type = accepted;
    auto& list = type == CARBON ? m_carbonZones : type == OXYGEN ? m_oxygenZones : m_hydrogenZones;
    list.push_back(zone);
    return zone;
}

std::shared_ptr<DropZone> Template::zoneNamed(std::string_view name) const {
    for (const auto& z : m_dropZones)
        if (z->asset() && z->asset()->name() == name) return z;
    return nullptr;
}

void Template::hide() {
    for (const auto& z : m_dropZones) z->hideAsset();
}

void Template::showCarbonChain() {
    if (m_counter >= 0 && m_counter < static_cast<int>(m_carbonZones.size()))
        m_carbonZones[static_cast<std::size_t>(m_counter)]->showAsset();
    registerStep();
    ++m_counter;
}

void Template::exit() {
    unregisterStep();
    for (const auto& z : m_dropZones) z->hideAsset();
    m_dropZones.clear();
    m_carbonZones.clear();
    m_oxygenZones.clear();
    m_hydrogenZones.clear();
}

void Template::addAtom(Atom& atom, DropZone& zone) {
    zone.showAsset();
    if (const auto& clip = zone.asset(); clip && !clip->gotoAndStop(2)) clip->gotoAndStop(1);
    if (atom.asset()) atom.asset()->setVisible(false);
}

// True means that no carbon waits to be revealed, not that all are filled. With Carbon1 and
// Carbon2 filled and Carbon3 open it shows Carbon3 and gives false; with Carbon1 still open it
// gives true.
bool Template::carbonChainComplete() {
    for (const auto& z : m_carbonZones) {
        if (z->isOpen && z->linkedZone && !z->linkedZone->isOpen) {
            z->showAsset();
            return false;
        }
    }
    return true;
}

// A template without zones counts as full, so the answer means something only between init and
// exit.
bool Template::checkIfFull() const {
    for (const auto& z : m_dropZones)
        if (z->isOpen) return false;
    return true;
}

void Template::onEnterFrame() {
    setX(x() + dx);
    setY(y() + dy);
    // Setting the position back onto the bound keeps the next step inside, so the sign flips once:
    // 499.9 + 0.2 passes 500, is set to 500, and the next frame gives 499.8.
    if (x() < BOUND_LEFT) {
        setX(BOUND_LEFT);
        dx = -dx;
    } else if (x() > BOUND_RIGHT) {
        setX(BOUND_RIGHT);
        dx = -dx;
    }
    if (y() < BOUND_TOP) {
        setY(BOUND_TOP);
        dy = -dy;
    }
    if (y() > BOUND_BOTTOM) {
        setY(BOUND_BOTTOM);
        dy = -dy;
    }
}

// --- the three molecules -------------------------------------------------------------

MethanolTemplate::MethanolTemplate() { setArt(ART); }

void MethanolTemplate::init() {
    addArt(TEMPLATE_SPEED, 0);
    addZone("Carbon1", CARBON);
    const auto oxygen = addZone("Oxygen1", OXYGEN);
    for (const char* h : {"Hydrogen1", "Hydrogen2", "Hydrogen3"}) addZone(h, HYDROGEN);
    addZone("Oxygen1Hydrogen", HYDROGEN, oxygen);
}

TearGasTemplate::TearGasTemplate() { setArt(ART); }

void TearGasTemplate::init() {
    // The modifier is 1/√2, which keeps the overall speed at 0.2: about 0.141 on each axis.
    addArt(TEMPLATE_SPEED * MOVESPEED_MODIFIER, TEMPLATE_SPEED * MOVESPEED_MODIFIER);
    std::shared_ptr<DropZone> previous;
    for (int i = 1; i <= 3; ++i) previous = addZone("Carbon" + std::to_string(i), CARBON, previous);
    addZone("Oxygen1", OXYGEN);
    addZone("Oxygen2", OXYGEN);
}

GlucoseTemplate::GlucoseTemplate() { setArt(ART); }

void GlucoseTemplate::init() {
    addArt(0, TEMPLATE_SPEED);
    std::shared_ptr<DropZone> previous;
    for (int i = 1; i <= CARBONS; ++i) previous = addZone("Carbon" + std::to_string(i), CARBON, previous);
    std::vector<std::shared_ptr<DropZone>> oxygens;
    // Null results are stored too, so oxygen n stays at index n - 1 for the links below.
    for (int i = 1; i <= OXYGENS; ++i) oxygens.push_back(addZone("Oxygen" + std::to_string(i), OXYGEN));
    // These seven and the five on oxygens 2 to 6 make the twelve hydrogens.
    for (int i = 1; i <= HYDROGENS; ++i) addZone("Hydrogen" + std::to_string(i), HYDROGEN);
    // The first oxygen holds no hydrogen.
    for (int i = 2; i <= OXYGENS; ++i)
        addZone("Oxygen" + std::to_string(i) + "Hydrogen", HYDROGEN, oxygens[static_cast<std::size_t>(i - 1)]);
}

}  // namespace game
