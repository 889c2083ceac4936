#pragma once
// The console window drawn on the stage: a bar with the title and four small
// buttons (copy, previous page, next page, collapse/expand), and the text area
// below it. It holds no state of the console itself; Tracer tells it what to
// show and hears its clicks.
//
// Show it with
//   Tracer::setup(std::make_shared<TracerWindow>(stageOrLayer));
// The window is put into that container on every set-up.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.hpp"
#include "tessik/debugger/TracerView.hpp"

namespace platform {
class SimpleButton;
class TextField;
struct Event;
}  // namespace platform

namespace tessik {

class TracerWindow : public platform::Container, public TracerView {
  public:
    static constexpr double BAR_HEIGHT = 20;
    static constexpr double BUTTON_WIDTH = 20;
    static constexpr double BUTTON_HEIGHT = 14;
    static constexpr double BUTTON_GAP = 2;
    static constexpr std::uint32_t BAR_COLOR = 0x333333;
    static constexpr std::uint32_t BAR_LINE_COLOR = 0x999999;
    static constexpr std::uint32_t BUTTON_UP_COLOR = 0x666666;
    static constexpr std::uint32_t BUTTON_OVER_COLOR = 0x888888;
    static constexpr std::uint32_t BUTTON_DOWN_COLOR = 0x444444;
    static constexpr std::uint32_t LABEL_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t TEXT_BACKGROUND_COLOR = 0x000000;
    static constexpr std::uint32_t TEXT_BORDER_COLOR = 0xFFFFFF;
    static constexpr double TITLE_FONT_SIZE = 9;
    // The game's key codes for the quick jumps in the text area.
    static constexpr int KEY_CONTROL = 17;
    static constexpr int KEY_END = 35;
    static constexpr int KEY_HOME = 36;

    explicit TracerWindow(std::shared_ptr<platform::Container> parent);
    ~TracerWindow() override;

    // --- TracerView ---
    void build(double x, double y, double width, double height, double alpha) override;
    void placeTextArea(double x, double y, double width, double height, double alpha) override;
    void setTitle(const std::string& title) override;
    void setText(const std::string& text) override;
    void appendText(std::string_view text) override;
    void setShowing(bool showing) override;
    void setCollapsed(bool collapsed) override;
    void setBackgroundColor(std::uint32_t colour) override;
    void setTextColor(std::uint32_t colour) override;
    void setWindowAlpha(double alpha) override;
    void setWindowPosition(double x, double y) override;
    void setWindowSize(double width, double height) override;
    void setTextSize(double size) override;

    // --- parts, for whoever wants to look closer (tests, a derived console) ---
    const std::shared_ptr<platform::Container>& windowBar() const { return m_windowBar; }
    const std::shared_ptr<platform::TextField>& titleText() const { return m_titleText; }
    const std::shared_ptr<platform::TextField>& textArea() const { return m_textArea; }
    const std::shared_ptr<platform::SimpleButton>& copyButton() const { return m_copyButton.button; }
    const std::shared_ptr<platform::SimpleButton>& previousButton() const { return m_previousButton.button; }
    const std::shared_ptr<platform::SimpleButton>& nextButton() const { return m_nextButton.button; }
    const std::shared_ptr<platform::SimpleButton>& resizeButton() const { return m_resizeButton.button; }
    // The label the resize button shows now: "+" collapsed, "-" expanded.
    std::string resizeLabel() const;
    bool isBuilt() const { return m_isBuilt; }

  private:
    enum class Glyph { None, ArrowLeft, ArrowRight };
    struct Button {
        std::shared_ptr<platform::SimpleButton> button;
        // One label per look (up, over, down), so that every look reads the same.
        std::vector<std::shared_ptr<platform::TextField>> labels;
    };

    Button makeButton(const std::string& name, const std::string& labelName, const std::string& label,
                      Glyph glyph, double alpha) const;
    static void setLabel(Button& button, const std::string& label);
    void styleTextArea(double x, double y, double width, double height, double alpha);
    void attachToParent();

    void onBarDown(platform::Event& event);
    void onBarUp(platform::Event& event);
    void onStageUp(platform::Event& event);
    void onCopyClick(platform::Event& event);
    void onPreviousClick(platform::Event& event);
    void onNextClick(platform::Event& event);
    void onResizeClick(platform::Event& event);
    void onTextAreaDown(platform::Event& event);
    void onTextAreaKeyDown(platform::Event& event);
    void onTextAreaKeyUp(platform::Event& event);
    void onTextAreaFocusOut(platform::Event& event);
    void endDrag();

    std::weak_ptr<platform::Container> m_parent;
    std::shared_ptr<platform::Container> m_windowBar;
    std::shared_ptr<platform::TextField> m_titleText;
    std::shared_ptr<platform::TextField> m_textArea;
    Button m_copyButton;
    Button m_previousButton;
    Button m_nextButton;
    Button m_resizeButton;
    // Where the first set-up put the window: a later set-up's text-area place
    // is given in the same terms.
    double m_originX = 0;
    double m_originY = 0;
    bool m_isBuilt = false;
    bool m_isCollapsed = false;
    bool m_isDragging = false;
    bool m_isControlDown = false;
    // The stage that hears the release ending a drag.
    std::weak_ptr<platform::Node> m_dragStage;
};

}  // namespace tessik
