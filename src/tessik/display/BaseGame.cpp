/*
 * Keeps a static table from layer names to containers on one stage. init must come first: until
 * then stage and getLayer return null, and the calls that name a layer find none and do nothing.
 * addLayer puts each new container above what the stage already holds, so the order of those calls
 * sets the stacking. The stage is held weakly, the layers strongly.
 */
#include "tessik/display/BaseGame.hpp"

#include "platform/display/Graphics.hpp"

namespace tessik {

std::weak_ptr<platform::Stage> BaseGame::ms_stage;
unsigned BaseGame::ms_stageHalfWidth = 0;
unsigned BaseGame::ms_stageHalfHeight = 0;
std::map<std::string, std::shared_ptr<platform::Container>, std::less<>> BaseGame::ms_layers;
bool BaseGame::ms_initialised = false;

void BaseGame::init(const std::shared_ptr<platform::Stage>& stage) {
    ms_stage = stage;
    // The cast drops any fraction and the division rounds down, so a width of 801 gives 400.
    ms_stageHalfWidth = stage ? static_cast<unsigned>(stage->stageWidth()) / 2 : 0;
    ms_stageHalfHeight = stage ? static_cast<unsigned>(stage->stageHeight()) / 2 : 0;
    // Names from an earlier init are forgotten and have to be added again.
    ms_layers.clear();
    ms_initialised = true;
}

void BaseGame::reset() {
    ms_stage.reset();
    ms_stageHalfWidth = ms_stageHalfHeight = 0;
    ms_layers.clear();
    ms_initialised = false;
}

std::shared_ptr<platform::Stage> BaseGame::stage() {
    return ms_initialised ? ms_stage.lock() : nullptr;
}

std::shared_ptr<platform::Container> BaseGame::getLayer(std::string_view name) {
    if (!ms_initialised) return nullptr;
    auto it = ms_layers.find(name);
    return it == ms_layers.end() ? nullptr : it->second;
}

void BaseGame::addLayer(const std::string& name) {
    auto s = stage();
    // A name already in use keeps its layer; nothing is replaced.
    if (!s || getLayer(name)) return;
    auto layer = platform::make<platform::Container>();
    layer->setName(name);
    s->addChild(layer);
    ms_layers[name] = std::move(layer);
}

void BaseGame::removeLayer(std::string_view name) {
    auto s = stage();
    auto layer = getLayer(name);
    // The name stays registered if the layer no longer sits directly on the stage.
    if (!s || !layer || layer->parent() != s.get()) return;
    s->removeChild(layer.get());
    ms_layers.erase(ms_layers.find(name));
}

void BaseGame::addToLayer(const platform::NodePtr& object, std::string_view name) {
    auto layer = getLayer(name);
    if (layer && object) layer->addChild(object);
}

void BaseGame::addToLayerBackground(const platform::NodePtr& object, std::string_view name) {
    auto layer = getLayer(name);
    if (layer && object) layer->addChildAt(object, 0);
}

void BaseGame::removeFromLayer(const platform::NodePtr& object, std::string_view name) {
    auto layer = getLayer(name);
    if (layer && object && object->parent() == layer.get()) layer->removeChild(object.get());
}

std::vector<platform::NodePtr> BaseGame::clearLayer(std::string_view name) {
    auto layer = getLayer(name);
    if (!layer) return {};
    // Copied before the removal, so the returned pointers keep the children alive and in order.
    std::vector<platform::NodePtr> children = layer->children();
    layer->removeChildren();
    return children;
}

std::shared_ptr<platform::Container> BaseGame::removeFromParent(const platform::NodePtr& object) {
    if (!object || !object->parent()) return nullptr;
    // Held as a shared pointer, so the parent lives through the removal and can be handed back.
    auto parent = std::static_pointer_cast<platform::Container>(object->parent()->shared_from_this());
    parent->removeChild(object.get());
    return parent;
}

void BaseGame::disableLayer(std::string_view name) {
    if (auto layer = getLayer(name)) {
        layer->setMouseEnabled(false);
        layer->setMouseChildren(false);
    }
}

void BaseGame::enableLayer(std::string_view name) {
    if (auto layer = getLayer(name)) {
        layer->setMouseEnabled(true);
        layer->setMouseChildren(true);
    }
}

// The mask becomes a child of the layer and so moves with it; its mouse input is switched off to
// keep it from catching clicks meant for the content. The cache flag is written to both objects,
// so the default false also turns caching off.
void BaseGame::maskLayer(std::string_view name, const platform::NodePtr& mask, bool cache) {
    auto layer = getLayer(name);
    if (!layer || !mask) return;
    mask->setCacheAsBitmap(cache);
    layer->setCacheAsBitmap(cache);
    mask->setMouseEnabled(false);
    if (auto* c = mask->asContainer()) c->setMouseChildren(false);
    layer->addChild(mask);
    layer->setMask(mask);
}

void BaseGame::unmaskLayer(std::string_view name, const platform::NodePtr& mask) {
    auto layer = getLayer(name);
    if (!layer || !mask) return;
    mask->setCacheAsBitmap(false);
    layer->setCacheAsBitmap(false);
    mask->removeFromParent();
    layer->setMask(nullptr);
}

void BaseGame::safeMaskStage(std::uint32_t colour, double margin) {
    auto s = stage();
    if (!s) return;
    auto frame = platform::make<platform::Shape>();
    platform::Graphics& g = frame->graphics();
    const double w = s->stageWidth(), h = s->stageHeight();
    g.beginFill(colour & 0xFFFFFF, 1);
    // For a stage of 800 by 600 and a margin of 300, this starts at -300, -300 and measures 1400
    // by 1200.
    g.drawRect(-margin, -margin, w + 2 * margin, h + 2 * margin);
    g.drawRect(0, 0, w, h);  // the even-odd fill leaves the stage itself clear
    g.endFill();
    // Lands on top of what the stage holds now; layers added later go above it.
    s->addChild(frame);
}

}  // namespace tessik
