/*
 * Builds a small display tree under one root container and keeps it moving through two callbacks.
 * A press on the button raises the press count, from which both the button's colour and the
 * counter's digits are redrawn; the runtime's tick turns the spinner. Both callbacks are
 * registered with this object's address, so the destructor takes them back before the members go.
 */
#include "app/DemoScene.hpp"

#include "platform/display/BitmapData.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"

namespace game {

namespace {

using platform::make;

// Segments a to g of a seven-segment digit, lit per digit (bit 0 is a).
constexpr std::uint8_t DIGIT_SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The offset goes into the drawing and the shape itself stays at its origin, which lets the
// spinner's square be drawn around its container's centre.
std::shared_ptr<platform::Shape> filledRect(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = make<platform::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

DemoScene::DemoScene(platform::Stage& stage) : m_root(make<platform::Container>()) {
    m_root->setName("demoScene");
    m_root->addChild(filledRect(0, 0, platform::STAGE_WIDTH, BANNER_HEIGHT, BANNER_COLOR));

    // One fill, two rectangles: the even-odd rule leaves the inner one open.
    auto frame = make<platform::Shape>();
    frame->setName("frame");
    frame->setPosition(FRAME_X, FRAME_Y);
    frame->graphics().beginFill(FRAME_COLOR);
    frame->graphics().drawRect(0, 0, FRAME_SIZE, FRAME_SIZE);
    // With a size of 256 and a border of 64, the hole runs from 64 to 192 on both axes.
    frame->graphics().drawRect(FRAME_BORDER, FRAME_BORDER, FRAME_SIZE - 2 * FRAME_BORDER,
                               FRAME_SIZE - 2 * FRAME_BORDER);
    frame->graphics().endFill();
    m_root->addChild(frame);

    auto checker = platform::BitmapData::create(CHECKER_SIZE, CHECKER_SIZE, true, 0xFF000000u | CHECKER_DARK);
    // If no bitmap could be created, the scene goes on without the checker picture.
    if (checker) {
        for (int y = 0; y < CHECKER_SIZE; y += CHECKER_CELL) {
            // Odd rows start one cell further right: y = 0 puts light cells at x = 0, 32, 64 and
            // 96, while y = 16 gives 1 % 2 * 16 and starts at 16.
            for (int x = (y / CHECKER_CELL) % 2 * CHECKER_CELL; x < CHECKER_SIZE; x += 2 * CHECKER_CELL) {
                checker->fillRect({double(x), double(y), double(CHECKER_CELL), double(CHECKER_CELL)},
                                  0xFF000000u | CHECKER_LIGHT);
            }
        }
        auto picture = make<platform::Bitmap>(checker);
        picture->setName("checker");
        picture->setPosition(CHECKER_X, CHECKER_Y);
        m_root->addChild(picture);
    }

    m_button = make<platform::Shape>();
    m_button->setName("button");
    m_button->setPosition(BUTTON_X, BUTTON_Y);
    m_button->addEventListener(platform::EventType::MouseDown, this, &DemoScene::onButtonDown);
    m_root->addChild(m_button);
    drawButton();

    m_counter = make<platform::Shape>();
    m_counter->setName("counter");
    m_counter->setPosition(COUNTER_X, COUNTER_Y);
    m_counter->setMouseEnabled(false);
    m_root->addChild(m_counter);
    drawCounter();

    m_spinner = make<platform::Container>();
    m_spinner->setName("spinner");
    m_spinner->setPosition(SPINNER_X, SPINNER_Y);
    m_spinner->setAlpha(0.8);
    // Drawn from -32 to 32 around the container's origin, so the rotation turns the square about
    // its middle instead of a corner.
    m_spinner->addChild(
        filledRect(-SPINNER_SIZE / 2, -SPINNER_SIZE / 2, SPINNER_SIZE, SPINNER_SIZE, 0x6A1B9A));
    m_root->addChild(m_spinner);

    stage.addChild(m_root);
    // Without a current runtime the scene is still built and shown, but the spinner stands still.
    if (platform::Runtime* rt = platform::Runtime::currentOrNull())
        rt->subscribeTick(this, &DemoScene::onTick);
}

DemoScene::~DemoScene() {
    // The runtime is looked up again instead of being stored, so the scene may also be destroyed
    // when none is current.
    if (platform::Runtime* rt = platform::Runtime::currentOrNull())
        rt->unsubscribeTick(this, &DemoScene::onTick);
    m_button->removeEventListener(platform::EventType::MouseDown, this, &DemoScene::onButtonDown);
    m_root->removeFromParent();
}

void DemoScene::onButtonDown(platform::Event&) {
    ++m_presses;
    drawButton();
    drawCounter();
}

void DemoScene::onTick() {
    // Six degrees a tick make a full turn in 60 ticks.
    m_spinner->setRotation(m_spinner->rotation() + SPINNER_DEGREES_PER_FRAME);
}

void DemoScene::drawButton() {
    platform::Graphics& g = m_button->graphics();
    g.clear();
    g.lineStyle(6, 0x000000);
    // Parity picks the colour: none or an even number of presses gives BUTTON_COLOR, an odd number
    // BUTTON_PRESSED_COLOR.
    g.beginFill(m_presses % 2 == 0 ? BUTTON_COLOR : BUTTON_PRESSED_COLOR);
    g.drawCircle(0, 0, BUTTON_RADIUS);
    g.endFill();
}

void DemoScene::drawCounter() {
    platform::Graphics& g = m_counter->graphics();
    g.clear();
    g.beginFill(COUNTER_COLOR);
    int value = m_presses;
    // Digits are taken from the right, lowest first, and leading zeros are drawn: 42 gives 2, 4, 0
    // and reads 042. Higher digits are dropped, so 1000 presses show 000.
    for (int i = COUNTER_DIGITS - 1; i >= 0; --i) {
        const std::uint8_t lit = DIGIT_SEGMENTS[value % 10];
        value /= 10;
        const double x = i * (DIGIT_WIDTH + DIGIT_GAP), w = DIGIT_WIDTH, h = DIGIT_HEIGHT, s = SEGMENT;
        // Here mid is (88 - 10) / 2 = 39, so the middle bar covers 39 to 49. The upper strokes end
        // at 49 and the lower ones start at 39, which makes both meet across the bar's full
        // thickness.
        const double mid = (h - s) / 2;
        const platform::Rect segments[7] = {
            {x, 0, w, s},                  // a: top
            {x + w - s, 0, s, mid + s},    // b: top right
            {x + w - s, mid, s, h - mid},  // c: bottom right
            {x, h - s, w, s},              // d: bottom
            {x, mid, s, h - mid},          // e: bottom left
            {x, 0, s, mid + s},            // f: top left
            {x, mid, w, s},                // g: middle
        };
        // Each segment is its own fill so that overlapping corners do not cancel out.
        for (int k = 0; k < 7; ++k) {
            // Bit k of the mask belongs to segments[k], so the array has to keep the a to g order
            // of the digit table.
            if (!(lit & (1u << k))) continue;
            g.beginFill(COUNTER_COLOR);
            g.drawRect(segments[k].x, segments[k].y, segments[k].width, segments[k].height);
        }
    }
    g.endFill();
}

}  // namespace game
