/*
 * Copies and crops pictures, recolours and describes display objects, fades their opacity and
 * walks display trees. Fades share one table, keyed by object address, with a tick subscription
 * beside each entry. DisplayUtils::fade() writes the entry and subscribes, fadeStep() moves the
 * opacity on each tick, and stopFade() removes subscription and entry together, whether the fade
 * has finished, been replaced or lost its object. The other methods keep nothing between calls;
 * where they cannot do their work they log or return null, or simply return.
 */
#include "tessik/display/DisplayUtils.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace tessik {

namespace {

void log(const std::string& message) {
    Tracer::traceLog(message, DisplayUtils::LOG_NAME);
}

struct Fade {
    std::weak_ptr<platform::Node> object;
    // Signed change per tick: a positive step ends the fade at 1, a negative one at 0.
    double step = 0;
    DisplayUtils::Callback onDone;
};

// One entry per object being faded. The table holds neither the objects nor,
// once an object is gone, its callback: whatever the callback captured is let
// go with the object (cutscenes fade actors and then remove them).
std::map<const platform::Node*, Fade>& fades() {
    static std::map<const platform::Node*, Fade> table;
    return table;
}

// Subscribing and unsubscribing must build the same key, or stopFade() would leave the tick
// running.
platform::ListenerKey fadeKey(const platform::Node* object) {
    return platform::ListenerKey::tagged(object, 0xFADE);
}

// Erasing the entry also destroys its callback, so a caller that still wants to call it must move
// it out first.
void stopFade(const platform::Node* object) {
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(fadeKey(object));
    fades().erase(object);
}

// Entries whose object is gone, dropped with their callbacks uncalled.
void dropGoneFades() {
    // Keys are gathered first because stopFade() erases from the table, which would invalidate the
    // iterator of a loop running over it.
    std::vector<const platform::Node*> gone;
    for (const auto& [k, f] : fades())
        if (f.object.expired()) gone.push_back(k);
    for (const auto* k : gone) stopFade(k);
}

// Looks the entry up by address on each tick and does nothing if it has already been removed. The
// key is used for lookup and never dereferenced, since the object may be gone; the locked pointer
// then keeps the object alive until the callback returns.
void fadeStep(const platform::Node* key) {
    auto it = fades().find(key);
    if (it == fades().end()) return;
    platform::NodePtr object = it->second.object.lock();
    if (!object) {
        stopFade(key);  // destroyed while fading: no callback
        return;
    }
    object->setAlpha(object->alpha() + it->second.step);
    const double a = object->alpha();
    if (a < 1 && a > 0) return;
    // The last step may pass the limit, so the end value is set exactly: 0.9 with a step of 0.25
    // gives 1.15 and is set to 1.
    object->setAlpha(a > 1 ? 1 : a < 0 ? 0 : a);
    // The order matters. The callback is moved out before stopFade() destroys the entry, and
    // called after it, so that it can start a new fade of the same object without that fade being
    // erased here.
    DisplayUtils::Callback done = std::move(it->second.onDone);
    stopFade(key);
    if (done) done();
}

}  // namespace

// The first matching test wins, so the specific kinds are tried before the general container test.
// A clip's symbol name, when it has one, replaces the kind: a clip with the symbol Door gives
// [object Door].
std::string DisplayUtils::describe(const platform::Node* object) {
    if (!object) return "null";
    const char* kind = "Node";
    if (dynamic_cast<const platform::Stage*>(object))
        kind = "Stage";
    else if (dynamic_cast<const platform::Clip*>(object))
        kind = "MovieClip";
    else if (dynamic_cast<const platform::Bitmap*>(object))
        kind = "Bitmap";
    else if (object->asContainer())
        kind = "Sprite";
    else if (dynamic_cast<const platform::Shape*>(object))
        kind = "Shape";
    if (const auto* clip = dynamic_cast<const platform::Clip*>(object); clip && !clip->symbolName().empty())
        return "[object " + clip->symbolName() + "]";
    return std::string("[object ") + kind + "]";
}

// Tries a bitmap first, then a clip. A null object fails both casts and ends in the last warning,
// where describe() writes it as null.
std::shared_ptr<platform::Bitmap> DisplayUtils::copyAsBitmap(const platform::NodePtr& object) {
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(object)) {
        const auto& source = bitmap->bitmapData();
        if (!source || source->isDisposed()) {
            log("Warning: " + describe(object.get()) + " has no pixels to copy; returning null");
            return nullptr;
        }
        // Copied whole: nothing to clear first.
        auto copy = platform::BitmapData::createUnfilled(source->width(), source->height(), true);
        if (!copy) return nullptr;
        copy->copyPixels(*source, source->rect(), {0, 0});
        return platform::make<platform::Bitmap>(std::move(copy));
    }
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(object)) {
        const double w = std::ceil(clip->width()), h = std::ceil(clip->height());
        // Written as a negated test so that a NaN size is refused too. The size has to pass before
        // the casts to int below: a clip of 10.2 x 5 becomes 11 x 5, while one of zero width stops
        // here.
        if (!(w >= 1 && h >= 1) ||
            !platform::BitmapData::sizeAllowed(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h))) {
            log("Warning: " + describe(object.get()) + " of size " + std::to_string(w) + " x " +
                std::to_string(h) + " cannot be converted to Bitmap; returning null");
            return nullptr;
        }
        auto pixels = platform::BitmapData::create(static_cast<int>(w), static_cast<int>(h), true, 0);
        if (!pixels) return nullptr;
        pixels->draw(*clip);
        return platform::make<platform::Bitmap>(std::move(pixels));
    }
    log("Warning: " + describe(object.get()) + " cannot be converted to Bitmap; returning null");
    return nullptr;
}

std::shared_ptr<platform::Clip> DisplayUtils::copyClip(const std::shared_ptr<platform::Clip>& clip) {
    return clip ? clip->makeCopy() : nullptr;
}

std::shared_ptr<platform::Bitmap> DisplayUtils::crop(const platform::NodePtr& object, double x, double y,
                                                     int width, int height) {
    if (!object) return nullptr;
    auto pixels = platform::BitmapData::create(width, height, true, 0xFFFFFFFF);
    if (!pixels) return nullptr;
    // The negative shift brings the point (x, y) of the object to the bitmap's corner: with x =
    // 100 and y = 40, the point (130, 50) lands on pixel (30, 10).
    pixels->draw(*object, platform::Matrix::translation(-x, -y), std::nullopt, true);
    return platform::make<platform::Bitmap>(std::move(pixels), true);
}

// Paints the object in one flat colour. Zero multipliers remove its own colours and the offsets
// supply the new one: 0x336699 gives 51, 102 and 153. The alpha parts of the present transform are
// kept, so transparency set through it survives.
void DisplayUtils::colorTransform(const platform::NodePtr& object, std::uint32_t colour) {
    if (!object) return;
    platform::ColorTransform ct = object->colorTransform();
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0;
    ct.redOffset = (colour >> 16) & 0xFF;
    ct.greenOffset = (colour >> 8) & 0xFF;
    ct.blueOffset = colour & 0xFF;
    object->setColorTransform(ct);
}

// Mixes the object's colours with the given one: an amount of 0 leaves them as they are, 1 gives
// the flat colour. With 0xC80000 and 0.25, a red of 100 becomes 100 * 0.75 + 50 = 125. Unlike
// colorTransform(), this starts from a fresh transform and so replaces whatever was set before,
// alpha included.
void DisplayUtils::colorTint(const platform::NodePtr& object, std::uint32_t colour, double amount) {
    if (!object) return;
    platform::ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - amount;
    ct.redOffset = MathUtils::roundPos(amount * ((colour >> 16) & 0xFF));
    ct.greenOffset = MathUtils::roundPos(amount * ((colour >> 8) & 0xFF));
    ct.blueOffset = MathUtils::roundPos(amount * (colour & 0xFF));
    ct.alphaMultiplier = 1;
    ct.alphaOffset = 0;
    object->setColorTransform(ct);
}

void DisplayUtils::fade(const platform::NodePtr& object, double step, Callback onDone) {
    // A zero step would never reach either limit. This is checked first, so such a call leaves a
    // running fade untouched.
    if (step == 0) {
        log("Property 'fadeSpeed' cannot equal 0.");
        return;
    }
    if (!object) return;
    dropGoneFades();
    const platform::Node* key = object.get();
    stopFade(key);  // the running fade ends without its callback
    fades()[key] = Fade{object, step, std::move(onDone)};
    // The first step is taken at once, but the limit is tested in fadeStep(), so the callback
    // never runs inside this call. From 0 with a step of 0.25 the opacity is 0.25 now and reaches
    // 1 on the third tick.
    object->setAlpha(object->alpha() + step);
    // No life token: the step must run once more after the object is gone, to
    // drop its entry and the callback with it.
    if (auto* rt = platform::Runtime::currentOrNull()) rt->subscribeTick(fadeKey(key), [key] { fadeStep(key); });
}

bool DisplayUtils::isFading(const platform::Node* object) {
    auto it = fades().find(object);
    // An expired entry may still wait for its last tick, and a new object could by then have the
    // same address, so finding the key is not enough.
    return it != fades().end() && !it->second.object.expired();
}

void DisplayUtils::changeBackgroundColor(const std::shared_ptr<platform::Container>& container,
                                         std::uint32_t colour) {
    // The stage's size is read below, so the container has to be on it.
    if (!container || !container->isOnStage()) {
        log("Background sprite must be added to the display list first!");
        return;
    }
    const platform::Stage* stage = container->stage();
    platform::Graphics& g = container->graphics();
    // Whatever was drawn in this container's graphics before is lost. The fill takes the stage's
    // size as it is now and does not follow a later change.
    g.clear();
    g.beginFill(colour & 0xFFFFFF, 1);
    g.drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    g.endFill();
}

// Splits the bytes from the top down: 0x80336699 gives a = 128, r = 51, g = 102, b = 153. A plain
// 24-bit colour gives a = 0.
ARGB DisplayUtils::hexToRgb(std::uint32_t colour) {
    return {(colour >> 24) & 0xFF, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
}

void DisplayUtils::executeContainer(const std::shared_ptr<platform::Container>& container, bool report,
                                    const std::function<void(platform::Container&)>& callback) {
    if (!container) return;
    std::function<void(platform::Container&)> visit = [&](platform::Container& c) {
        // The callback runs before the log line and before the children are read, so its changes
        // to this container show in both.
        if (callback) callback(c);
        if (report) {
            char id[32];
            std::snprintf(id, sizeof id, "%p", static_cast<const void*>(&c));
            log("@Def: " + describe(&c) + "\t@name: " + c.name() + "\t@Mem: " + id);
        }
        // A copy of the list, so that callbacks further down may add or remove children here
        // without upsetting the loop; the copied pointers also keep removed children alive until
        // they are visited.
        const std::vector<platform::NodePtr> children = c.children();
        for (const auto& child : children)
            if (auto* sub = child->asContainer()) visit(*sub);
    };
    visit(*container);
}

void DisplayUtils::reset() {
    // Copied for the same reason as in dropGoneFades(): stopFade() erases from the table.
    std::vector<const platform::Node*> keys;
    for (const auto& [k, f] : fades()) keys.push_back(k);
    for (const auto* k : keys) stopFade(k);
}

}  // namespace tessik
