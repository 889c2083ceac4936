#pragma once
// The drawn side of the debug console: the bar, its four buttons and the text
// area. Tracer keeps the console's whole state and tells the view what changed;
// the view draws it and reports clicks back through Tracer's button handlers
// (onCopyClicked, onPreviousPageClicked, onNextPageClicked, onResizeClicked).

#include <cstdint>
#include <string>
#include <string_view>

namespace tessik {

class TracerView {
  public:
    virtual ~TracerView() = default;

    // First set-up: the bar with its title and buttons, and the text area below it.
    virtual void build(double x, double y, double width, double height, double alpha) = 0;
    // A later set-up places and styles only the text area anew.
    virtual void placeTextArea(double x, double y, double width, double height, double alpha) = 0;

    virtual void setTitle(const std::string& title) = 0;
    // Replaces the text area's text and scrolls to its end.
    virtual void setText(const std::string& text) = 0;
    // Appends to the text area; a reader who saw the end keeps seeing it (the view
    // scrolls one line down when it was exactly one line short of the end).
    virtual void appendText(std::string_view text) = 0;

    virtual void setShowing(bool showing) = 0;
    // Collapsed: the text area hidden and the resize label "+"; expanded: "-".
    virtual void setCollapsed(bool collapsed) = 0;

    virtual void setBackgroundColor(std::uint32_t colour) = 0;
    virtual void setTextColor(std::uint32_t colour) = 0;
    virtual void setWindowAlpha(double alpha) = 0;
    virtual void setWindowPosition(double x, double y) = 0;
    virtual void setWindowSize(double width, double height) = 0;
    virtual void setTextSize(double size) = 0;
};

}  // namespace tessik
