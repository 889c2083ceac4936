#pragma once
// The program's one logging channel and its optional on-screen console. Every
// class reports through traceLog with its LOG_NAME; once the console is set up,
// messages collect in one page per category plus the page of all messages.
// Without set-up (the game never sets it up) a message goes nowhere, except to
// the maintainers' mirrors: standard error with --log, and a test sink.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessik {

class TracerView;

class Tracer {
  public:
    static constexpr std::string_view OUTPUT_ALL = "ALL";
    static constexpr std::string_view LOG_TRACER_NAME = "Tracer";
    static constexpr std::size_t MAX_LOG_TITLE_CHARS = 20;
    static constexpr std::string_view TIP = "*** Tip: Use Ctrl+Home & Ctrl+End to quick-jump. ***";
    static constexpr double DEFAULT_FONT_SIZE = 12;

    // Logs one message; an empty category means none (the message lands on the
    // page of all messages only).
    static void traceLog(std::string_view message, std::string_view category = {});

    // Builds the window (first call only) on the given view, makes the console
    // ready, starts the pages afresh with "[ALL]", collapses and shows it. A null
    // view runs the console without drawing.
    static void setup(std::shared_ptr<TracerView> view = nullptr, double x = 100, double y = 10,
                      double width = 600, double height = 400, double alpha = 0.8);
    static void show();
    static void hide();
    static bool isVisible();
    static void clearText();
    static void clearLog(std::string_view category);
    static void clearAllLogs();
    static void setBackgroundColor(std::uint32_t colour);
    static void setTextColor(std::uint32_t colour);
    static void setWindowAlpha(double alpha);
    static void setWindowPosition(double x, double y);
    static void setWindowSize(double width, double height);
    static void setTextSize(double size = DEFAULT_FONT_SIZE);

    // Button handlers, called by the view on a click.
    static void onCopyClicked();
    static void onPreviousPageClicked();
    static void onNextPageClicked();
    static void onResizeClicked();

    // The page key of a category: "[object Name]" becomes "[Name]", "Game" "[Game]".
    static std::string pageKey(std::string_view category);
    // The title for a page key: "TRACER  --  " + key cut or padded to 20 + "  " + tip.
    static std::string titleFor(std::string_view key);

    // Reading the console's state (derived consoles, tests, the view).
    static bool checkReady() { return ms_isReady; }
    static const std::vector<std::string>& getPageKeys() { return ms_sortedOutputKeys; }
    // The text of a page, or the empty text when there is no such page.
    static std::string getPageText(std::string_view key);
    static bool hasPage(std::string_view key);
    static const std::string& getCurrentLog() { return ms_currentLog; }
    static int getCurrentLogIndex() { return ms_currentLogIndex; }
    static const std::string& getViewText() { return ms_viewText; }
    static const std::string& getTitle() { return ms_title; }
    static bool getIsCollapsed() { return ms_isCollapsed; }

    // Maintainers' mirrors, both off by default. Every traceLog call reaches the
    // test sink and (when on) standard error, whether the console is set up or not.
    using Sink = std::function<void(std::string_view message, std::string_view category)>;
    static void setTestSink(Sink sink);
    static void setLogToStderr(bool on);
    // Forwards the runtime's own log lines into traceLog under their category.
    static void installRuntimeLogForwarding();

    // Back to the state before any set-up (tests). The mirrors are left alone.
    static void reset();

  private:
    static void logLine(std::string_view message, std::string_view category, bool mirror);
    static void showPage(const std::string& key);
    static void appendToPage(const std::string& key, std::string_view message);

    static bool ms_isReady;
    static bool ms_isShowing;
    static bool ms_isBuilt;
    static bool ms_isCollapsed;
    static std::vector<std::string> ms_sortedOutputKeys;
    static std::string ms_currentLog;
    static int ms_currentLogIndex;
    static std::string ms_viewText;
    static std::string ms_title;
    static std::shared_ptr<TracerView> ms_pView;
};

}  // namespace tessik
