/*
 * Draws the debug console as a display container holding a title bar, four buttons and a scrolling
 * text area. Everything inside is made by build(), once; until then the setters that need those
 * parts do nothing. Tracer calls in to change title, text and collapsed state, and button clicks
 * go back to Tracer's static handlers, which decide what changes. The window itself handles
 * dragging by the bar and the keyboard jumps in the text area.
 */
#include "tessik/debugger/TracerWindow.hpp"

#include <utility>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "platform/text/TextFormat.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace tessik {

namespace {

// A fixed-width face, so that the page key's padding lines the tip up.
constexpr const char* CONSOLE_FONT = "_typewriter";
constexpr double LABEL_FONT_SIZE = 10;
constexpr std::string_view COLLAPSED_LABEL = "+";
constexpr std::string_view EXPANDED_LABEL = "-";

std::shared_ptr<platform::Shape> filledBox(double width, double height, std::uint32_t colour, double alpha) {
    auto shape = platform::make<platform::Shape>();
    platform::Graphics& g = shape->graphics();
    g.lineStyle(0, TracerWindow::BAR_LINE_COLOR, alpha);
    g.beginFill(colour, alpha);
    g.drawRect(0, 0, width, height);
    g.endFill();
    return shape;
}

}  // namespace

// Does not attach the window yet: shared_from_this() needs a finished object owned by a shared
// pointer, so that waits for build(). The parent is held weakly and may be destroyed before the
// window.
TracerWindow::TracerWindow(std::shared_ptr<platform::Container> parent) : m_parent(std::move(parent)) {
    setName("tracerWindow");
}

TracerWindow::~TracerWindow() = default;

// Makes one complete look for each of the up, over and down states, alike except for the face
// colour. Every look has its own label field, so the fields are collected in the result for
// setLabel() to change together.
TracerWindow::Button TracerWindow::makeButton(const std::string& name, const std::string& labelName,
                                              const std::string& label, Glyph glyph, double alpha) const {
    Button out;
    std::vector<platform::NodePtr> looks;
    for (std::uint32_t colour : {BUTTON_UP_COLOR, BUTTON_OVER_COLOR, BUTTON_DOWN_COLOR}) {
        auto look = platform::make<platform::Container>();
        auto face = filledBox(BUTTON_WIDTH, BUTTON_HEIGHT, colour, alpha);
        if (glyph != Glyph::None) {
            platform::Graphics& g = face->graphics();
            // The face was drawn with an outline; this switches it off so that the arrow is a
            // plain filled shape.
            g.lineStyle(std::nullopt);
            g.beginFill(LABEL_COLOR, 1.0);
            // The arrow is a triangle with a vertical back edge: the left one runs from x = 13 to
            // its tip at 6, the right one from 7 to its tip at 14. Both stay 3 away from the top
            // and bottom of the face.
            const double tip = glyph == Glyph::ArrowLeft ? 6 : 14;
            const double back = glyph == Glyph::ArrowLeft ? 13 : 7;
            g.moveTo(back, 3);
            g.lineTo(tip, BUTTON_HEIGHT / 2);
            g.lineTo(back, BUTTON_HEIGHT - 3);
            g.lineTo(back, 3);
            g.endFill();
        }
        look->addChild(face);
        if (!labelName.empty()) {
            platform::TextFieldSpec spec;
            spec.name = labelName;
            // A little taller than the face, so the label's gutter does not clip it.
            spec.box = {0, 0, BUTTON_WIDTH, BUTTON_HEIGHT + 2};
            spec.format.font = CONSOLE_FONT;
            spec.format.size = LABEL_FONT_SIZE;
            spec.format.color = LABEL_COLOR;
            spec.format.bold = true;
            spec.format.align = platform::TextAlign::Center;
            spec.selectable = false;
            spec.text = label;
            auto text = platform::make<platform::TextField>(spec);
            text->setMouseEnabled(false);
            look->addChild(text);
            out.labels.push_back(text);
        }
        looks.push_back(look);
    }
    // The looks are passed in the order of the colour loop above: up, over, down.
    out.button = platform::make<platform::SimpleButton>(looks[0], looks[1], looks[2],
                                                        filledBox(BUTTON_WIDTH, BUTTON_HEIGHT, 0, 1.0));
    out.button->setName(name);
    return out;
}

// Changes all states at once, or the text would switch back when the pointer moves over the
// button. The arrow buttons have no labels and are left as they are.
void TracerWindow::setLabel(Button& button, const std::string& label) {
    for (const auto& text : button.labels) text->setText(label);
}

// The first label speaks for all, since they are always given the same text. Before build() there
// is none and the result is empty.
std::string TracerWindow::resizeLabel() const {
    return m_resizeButton.labels.empty() ? std::string() : m_resizeButton.labels.front()->text();
}

void TracerWindow::build(double x, double y, double width, double height, double alpha) {
    if (m_isBuilt) {
        // placeTextArea() expects the position of the text area, not of the window, hence the
        // added bar height.
        placeTextArea(x, y + BAR_HEIGHT, width, height, alpha);
        return;
    }
    // Set before anything else because build() and placeTextArea() hand over to each other
    // depending on this flag.
    m_isBuilt = true;
    // The position at build time, kept as the reference for later text area placement. Dragging or
    // setWindowPosition() does not change it.
    m_originX = x;
    m_originY = y;
    setPosition(x, y);

    // The bar: its own fill, the title on it, and the buttons above both.
    m_windowBar = platform::make<platform::Container>();
    m_windowBar->setName("windowBar");
    {
        platform::Graphics& g = m_windowBar->graphics();
        g.lineStyle(0, BAR_LINE_COLOR, alpha);
        g.beginFill(BAR_COLOR, alpha);
        g.drawRect(0, 0, width, BAR_HEIGHT);
        g.endFill();
    }
    // Room for four buttons, each with a gap to its right. The title gets what is left of the
    // width, or 0 in a window too narrow for both.
    const double buttonsWidth = 4 * (BUTTON_WIDTH + BUTTON_GAP);
    platform::TextFieldSpec title;
    title.name = "titleText";
    title.box = {BUTTON_GAP, 1, width > buttonsWidth + BUTTON_GAP ? width - buttonsWidth - BUTTON_GAP : 0,
                 BAR_HEIGHT - 2};
    title.format.font = CONSOLE_FONT;
    title.format.size = TITLE_FONT_SIZE;
    title.format.color = LABEL_COLOR;
    title.selectable = false;
    m_titleText = platform::make<platform::TextField>(title);
    // The bar, not its title, takes the press that starts a drag.
    m_titleText->setMouseEnabled(false);
    m_windowBar->addChild(m_titleText);
    addChild(m_windowBar);

    m_copyButton = makeButton("copyButton", "copyText", "Aa", Glyph::None, alpha);
    m_previousButton = makeButton("previousButton", "", "", Glyph::ArrowLeft, alpha);
    m_nextButton = makeButton("nextButton", "", "", Glyph::ArrowRight, alpha);
    // Starts with the collapsed label; Tracer::setup() calls setCollapsed(true) after building,
    // which hides the text area to match.
    m_resizeButton =
        makeButton("resizeButton", "resizeText", std::string(COLLAPSED_LABEL), Glyph::None, alpha);
    const double top = (BAR_HEIGHT - BUTTON_HEIGHT) / 2;
    // The row ends one gap short of the window's right edge, as each button's step includes the
    // gap after it.
    double left = width - buttonsWidth;
    for (Button* b : {&m_copyButton, &m_previousButton, &m_nextButton, &m_resizeButton}) {
        b->button->setPosition(left, top);
        // The buttons are children of the window and not of the bar, so pressing one does not
        // count as a press on the bar and starts no drag.
        addChild(b->button);
        left += BUTTON_WIDTH + BUTTON_GAP;
    }

    platform::TextFieldSpec area;
    area.name = "textArea";
    area.multiline = true;
    area.wordWrap = true;
    area.selectable = true;
    area.format.font = CONSOLE_FONT;
    m_textArea = platform::make<platform::TextField>(area);
    addChild(m_textArea);
    // These are positions inside the window: the area begins at its left edge, directly under the
    // bar.
    styleTextArea(0, BAR_HEIGHT, width, height, alpha);

    // Registered here because this part runs once per window; a repeated setup returns early above
    // and cannot add a second set of listeners.
    m_windowBar->addEventListener(platform::EventType::MouseDown, this, &TracerWindow::onBarDown);
    m_windowBar->addEventListener(platform::EventType::MouseUp, this, &TracerWindow::onBarUp);
    m_copyButton.button->addEventListener(platform::EventType::Click, this, &TracerWindow::onCopyClick);
    m_previousButton.button->addEventListener(platform::EventType::Click, this,
                                              &TracerWindow::onPreviousClick);
    m_nextButton.button->addEventListener(platform::EventType::Click, this, &TracerWindow::onNextClick);
    m_resizeButton.button->addEventListener(platform::EventType::Click, this, &TracerWindow::onResizeClick);
    m_textArea->addEventListener(platform::EventType::MouseDown, this, &TracerWindow::onTextAreaDown);
    m_textArea->addEventListener(platform::EventType::KeyDown, this, &TracerWindow::onTextAreaKeyDown);
    m_textArea->addEventListener(platform::EventType::KeyUp, this, &TracerWindow::onTextAreaKeyUp);
    m_textArea->addEventListener(platform::EventType::FocusOut, this, &TracerWindow::onTextAreaFocusOut);

    attachToParent();
}

// Takes a position in the parent's coordinates and turns it into one inside the window. For a
// window built at (100, 10), the point (100, 30) becomes (0, 20). Measuring from the build
// position, not the current one, keeps the area under the bar after the window was dragged.
void TracerWindow::placeTextArea(double x, double y, double width, double height, double alpha) {
    if (!m_isBuilt) {
        // A window handed over after the console was first set up has no bar yet.
        build(x, y - BAR_HEIGHT, width, height, alpha);
        return;
    }
    styleTextArea(x - m_originX, y - m_originY, width, height, alpha);
    attachToParent();
}

// Sets the whole standard look again, so a later setup also undoes colours chosen through
// setBackgroundColor() and setTextColor().
void TracerWindow::styleTextArea(double x, double y, double width, double height, double alpha) {
    m_textArea->setPosition(x, y);
    m_textArea->setWidth(width);
    m_textArea->setHeight(height);
    m_textArea->setAlpha(alpha);
    m_textArea->setBackground(true);
    m_textArea->setBackgroundColor(TEXT_BACKGROUND_COLOR);
    m_textArea->setBorder(true);
    m_textArea->setBorderColor(TEXT_BORDER_COLOR);
    platform::TextFormat format;
    format.size = Tracer::DEFAULT_FONT_SIZE;
    m_textArea->setDefaultTextFormat(format);
    m_textArea->setTextColor(TEXT_COLOR);
}

// If the parent is already gone the window stays unattached. The window must be owned by a shared
// pointer, as it is when Tracer holds it.
void TracerWindow::attachToParent() {
    if (auto parent = m_parent.lock()) parent->addChild(shared_from_this());
}

// A title given before build() is dropped, not remembered; Tracer::setup() therefore builds first
// and shows the page afterwards.
void TracerWindow::setTitle(const std::string& title) {
    if (m_titleText) m_titleText->setText(title);
}

void TracerWindow::setText(const std::string& text) {
    if (!m_textArea) return;
    m_textArea->setText(text);
    // Has to follow the change of text, since the last scroll position depends on the new number
    // of lines.
    m_textArea->setScrollV(m_textArea->maxScrollV());
}

void TracerWindow::appendText(std::string_view text) {
    if (!m_textArea) return;
    m_textArea->appendText(text);
    // One line short of the end means the reader saw the end before this
    // line came: keep the newest line in view. A reader who scrolled up stays.
    if (m_textArea->scrollV() == m_textArea->maxScrollV() - 1)
        m_textArea->setScrollV(m_textArea->scrollV() + 1);
}

void TracerWindow::setShowing(bool showing) {
    setVisible(showing);
    if (!m_isBuilt) return;
    // A hidden window must not go on following the pointer or leave its listener on the stage.
    if (!showing) endDrag();
    m_windowBar->setMouseEnabled(showing);
    m_resizeButton.button->setMouseEnabled(showing);
    m_copyButton.button->setMouseEnabled(showing);
}

void TracerWindow::setCollapsed(bool collapsed) {
    // Remembered even before the window is built, when there is no text area or label to change
    // yet.
    m_isCollapsed = collapsed;
    if (!m_isBuilt) return;
    m_textArea->setVisible(!collapsed);
    setLabel(m_resizeButton, std::string(collapsed ? COLLAPSED_LABEL : EXPANDED_LABEL));
}

void TracerWindow::setBackgroundColor(std::uint32_t colour) {
    if (m_textArea) m_textArea->setBackgroundColor(colour);
}

void TracerWindow::setTextColor(std::uint32_t colour) {
    if (m_textArea) m_textArea->setTextColor(colour);
}

void TracerWindow::setWindowAlpha(double alpha) {
    setAlpha(alpha);
}

void TracerWindow::setWindowPosition(double x, double y) {
    setPosition(x, y);
}

// The width goes to the window as a whole, the height to the text area alone.
void TracerWindow::setWindowSize(double width, double height) {
    if (!m_isBuilt) return;
    setWidth(width);
    m_textArea->setHeight(height);
}

void TracerWindow::setTextSize(double size) {
    if (!m_textArea) return;
    platform::TextFormat format;
    format.size = size;
    m_textArea->setTextFormat(format);
}

// --- pointer ---

void TracerWindow::onBarDown(platform::Event&) {
    platform::Stage* s = stage();
    // Off the stage there is nowhere to listen for the release, so no drag is started.
    if (!s) return;
    startDrag();
    m_isDragging = true;
    // A release anywhere ends the drag, also one that lands on something
    // covering the bar.
    auto stageNode = s->shared_from_this();
    // Remembered weakly so that endDrag() can take the listener off this same stage even if the
    // window has left it, without keeping the stage alive.
    m_dragStage = stageNode;
    stageNode->addEventListener(platform::EventType::MouseUp, this, &TracerWindow::onStageUp);
}

void TracerWindow::onBarUp(platform::Event&) {
    endDrag();
}

void TracerWindow::onStageUp(platform::Event&) {
    endDrag();
}

// One release over the bar can arrive from both the bar and the stage, and hiding the window calls
// this too. The flag makes repeated calls harmless: stopDrag() runs once for each drag started.
void TracerWindow::endDrag() {
    if (auto s = m_dragStage.lock())
        s->removeEventListener(platform::EventType::MouseUp, this, &TracerWindow::onStageUp);
    m_dragStage.reset();
    if (!m_isDragging) return;
    m_isDragging = false;
    stopDrag();
}

void TracerWindow::onCopyClick(platform::Event&) {
    Tracer::onCopyClicked();
}

void TracerWindow::onPreviousClick(platform::Event&) {
    Tracer::onPreviousPageClicked();
}

void TracerWindow::onNextClick(platform::Event&) {
    Tracer::onNextPageClicked();
}

// The window does not flip its own state. Tracer toggles its flag and calls setCollapsed() in
// return, so the two stay in step.
void TracerWindow::onResizeClick(platform::Event&) {
    Tracer::onResizeClicked();
}

// --- keys ---

void TracerWindow::onTextAreaDown(platform::Event&) {
    // A selectable text takes the keyboard when pressed, so the quick jumps
    // reach it.
    if (platform::Stage* s = stage(); s && m_textArea->selectable()) s->setFocus(m_textArea);
}

// Home and End act only while Control is held, which is followed through its own key events.
// Scroll positions count from 1, so Home goes to 1 and End to the maximum.
void TracerWindow::onTextAreaKeyDown(platform::Event& event) {
    switch (event.keyCode) {
        case KEY_CONTROL:
            m_isControlDown = true;
            break;
        case KEY_HOME:
            if (m_isControlDown) m_textArea->setScrollV(1);
            break;
        case KEY_END:
            if (m_isControlDown) m_textArea->setScrollV(m_textArea->maxScrollV());
            break;
        default:
            break;
    }
}

void TracerWindow::onTextAreaKeyUp(platform::Event& event) {
    if (event.keyCode == KEY_CONTROL) m_isControlDown = false;
}

// Once the focus is elsewhere, the release of Control no longer arrives here. Without this the key
// would seem held, and a plain Home or End would jump after the focus returns.
void TracerWindow::onTextAreaFocusOut(platform::Event&) {
    m_isControlDown = false;
}

}  // namespace tessik
