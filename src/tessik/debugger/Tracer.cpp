/*
 * Takes log messages, hands them to the optional mirrors and, once setup() has run, files them in
 * text pages that the console shows one at a time. All state is static and shared: a table of page
 * texts, a list of page keys in display order, and a separate copy of the text on display.
 * Messages go through logLine() to the pages and, if they belong to the shown page, to the view as
 * well. The view is optional, so state is updated first and then passed on when a view exists.
 */
#include "tessik/debugger/Tracer.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/host/Clipboard.hpp"
#include "platform/runtime/Log.hpp"
#include "tessik/debugger/TracerView.hpp"
#include "tessik/utils/Hash.hpp"

namespace tessik {

bool Tracer::ms_isReady = false;
bool Tracer::ms_isShowing = false;
// Set by the first setup() even when it had no view; later calls then place the text area instead
// of building.
bool Tracer::ms_isBuilt = false;
bool Tracer::ms_isCollapsed = false;
// The order in which the arrows walk the pages. It must name the same pages as the table, so both
// are changed together.
std::vector<std::string> Tracer::ms_sortedOutputKeys;
std::string Tracer::ms_currentLog;
// A position in ms_sortedOutputKeys. Clearing pages does not adjust it, so the arrow handlers
// bring it back into range.
int Tracer::ms_currentLogIndex = 0;
// The text on display, kept apart from the stored page: clearText() replaces this one and leaves
// the page as it was.
std::string Tracer::ms_viewText;
std::string Tracer::ms_title;
std::shared_ptr<TracerView> Tracer::ms_pView;

namespace {

// The pages, from page key to the page's text. The console appends through
// dict() so that its own table never logs into itself.
Hash<std::string, std::string>& sortedOutput() {
    static Hash<std::string, std::string> pages;
    return pages;
}

// Built on first use, so a message logged while other static objects are being initialised still
// finds a constructed sink.
Tracer::Sink& testSink() {
    static Tracer::Sink sink;
    return sink;
}

bool& mirrorToStderr() {
    static bool on = false;
    return on;
}

constexpr std::string_view READY_TEXT = "Ready...\n";
constexpr std::string_view RESET_TEXT = "Reset! Ready...\n\n";
constexpr std::string_view OBJECT_PREFIX = "[object";

}  // namespace

std::string Tracer::pageKey(std::string_view category) {
    std::string_view name = category;
    if (name.substr(0, OBJECT_PREFIX.size()) == OBJECT_PREFIX) {
        // "[object Name]" is an object's text form: keep just "Name".
        name = name.size() > 9 ? name.substr(8, name.size() - 9) : std::string_view{};
    }
    std::string key = "[";
    key += name;
    key += "]";
    return key;
}

// The key always fills 20 characters, so the tip starts at the same column on each page: "[Game]"
// is followed by 14 spaces, a longer key is cut.
std::string Tracer::titleFor(std::string_view key) {
    std::string shown(key.substr(0, MAX_LOG_TITLE_CHARS));
    shown.resize(MAX_LOG_TITLE_CHARS, ' ');
    std::string title = "TRACER  --  ";
    title += shown;
    title += "  ";
    title += TIP;
    return title;
}

void Tracer::traceLog(std::string_view message, std::string_view category) {
    logLine(message, category, true);
}

void Tracer::logLine(std::string_view whole, std::string_view category, bool mirror) {
    // A copy is made just for an overlong message. It must live as long as the view taken from it
    // below, so it stays a local of the whole method.
    const std::string bounded = whole.size() > platform::MAX_LOG_LINE_CHARS
                                    ? platform::clipForLog(whole, platform::MAX_LOG_LINE_CHARS)
                                    : std::string();
    const std::string_view message = bounded.empty() ? whole : std::string_view(bounded);
    if (testSink()) testSink()(message, category);
    if (mirror && mirrorToStderr()) {
        if (category.empty()) {
            platform::writeLogMirror(message);
        } else {
            std::string line(category);
            line += ": ";
            line += message;
            platform::writeLogMirror(line);
        }
    }
    // The mirrors come before this check because they work without a console; the pages exist only
    // after setup().
    if (!ms_isReady) return;

    const std::string allKey = pageKey(OUTPUT_ALL);
    const std::string key = category.empty() ? std::string() : pageKey(category);
    // A message without a category has no page key of its own and can show up at once only while
    // the page of all messages is on display.
    if (ms_currentLog == allKey || (!category.empty() && ms_currentLog == key)) {
        ms_viewText += message;
        ms_viewText += '\n';
        if (ms_pView) {
            std::string line(message);
            line += '\n';
            ms_pView->appendText(line);
        }
    }
    if (!category.empty()) appendToPage(key, message);
    appendToPage(allKey, message);
}

void Tracer::appendToPage(const std::string& key, std::string_view message) {
    auto& pages = sortedOutput().dict();
    auto it = pages.find(key);
    if (it == pages.end()) {
        // A page that was cleared away comes back at the end of the list, so the
        // arrows can always reach what is being written.
        ms_sortedOutputKeys.push_back(key);
        it = pages.emplace(key, std::string()).first;
    }
    it->second += message;
    it->second += '\n';
}

// An unknown key leaves the display as it is. The position in the key list is not touched here;
// the arrow handlers set it before they call.
void Tracer::showPage(const std::string& key) {
    if (std::find(ms_sortedOutputKeys.begin(), ms_sortedOutputKeys.end(), key) == ms_sortedOutputKeys.end())
        return;
    ms_currentLog = key;
    ms_viewText = getPageText(key);
    ms_title = titleFor(key);
    if (ms_pView) {
        ms_pView->setText(ms_viewText);
        ms_pView->setTitle(ms_title);
    }
}

// A null view keeps the one from an earlier call. On later calls the text area goes 20 below the
// given y, so y = 10 puts it at 30.
void Tracer::setup(std::shared_ptr<TracerView> view, double x, double y, double width, double height,
                   double alpha) {
    if (view) ms_pView = std::move(view);
    if (ms_pView) {
        if (!ms_isBuilt)
            ms_pView->build(x, y, width, height, alpha);
        else
            ms_pView->placeTextArea(x, y + 20, width, height, alpha);
    }
    ms_isBuilt = true;
    ms_isReady = true;

    sortedOutput().clear();
    ms_sortedOutputKeys.clear();
    const std::string allKey = pageKey(OUTPUT_ALL);
    ms_sortedOutputKeys.push_back(allKey);
    sortedOutput().dict().emplace(allKey, std::string(READY_TEXT));
    // Needs the key in the list and the text in the table already, or nothing would be shown.
    showPage(allKey);

    ms_isCollapsed = true;
    if (ms_pView) ms_pView->setCollapsed(true);
    ms_isShowing = false;
    // Works because ms_isReady was set above; show() does nothing before that.
    show();
}

void Tracer::show() {
    if (!ms_isReady) return;
    ms_isShowing = true;
    if (ms_pView) ms_pView->setShowing(true);
}

void Tracer::hide() {
    if (!ms_isReady || !ms_isShowing) return;
    ms_isShowing = false;
    if (ms_pView) ms_pView->setShowing(false);
}

bool Tracer::isVisible() {
    return ms_isReady && ms_isShowing;
}

// Affects the display alone. The stored page keeps its lines, and they return when the page is
// shown again.
void Tracer::clearText() {
    if (!ms_isReady) return;
    ms_viewText = RESET_TEXT;
    if (ms_pView) ms_pView->setText(ms_viewText);
}

void Tracer::clearLog(std::string_view category) {
    if (!ms_isReady) return;
    const std::string key = pageKey(category);
    auto& pages = sortedOutput().dict();
    auto it = pages.find(key);
    if (it == pages.end()) {
        // The warning is an ordinary message, so it lands on the tracer's own page and on the page
        // of all messages.
        traceLog("WARNING: Tried to delete log " + key + ", but " + key + " does not exist.",
                 LOG_TRACER_NAME);
        return;
    }
    pages.erase(it);
    // The key leaves the list together with the page, or the arrows would stop at a page that has
    // no text.
    ms_sortedOutputKeys.erase(std::remove(ms_sortedOutputKeys.begin(), ms_sortedOutputKeys.end(), key),
                              ms_sortedOutputKeys.end());
}

// Removes the page of all messages too. The arrows do nothing until the next message brings a page
// back; the text on display stays.
void Tracer::clearAllLogs() {
    if (!ms_isReady) return;
    sortedOutput().clear();
    ms_sortedOutputKeys.clear();
}

void Tracer::setBackgroundColor(std::uint32_t colour) {
    if (ms_isReady && ms_pView) ms_pView->setBackgroundColor(colour);
}

void Tracer::setTextColor(std::uint32_t colour) {
    if (ms_isReady && ms_pView) ms_pView->setTextColor(colour);
}

void Tracer::setWindowAlpha(double alpha) {
    if (ms_isReady && ms_pView) ms_pView->setWindowAlpha(alpha);
}

void Tracer::setWindowPosition(double x, double y) {
    if (ms_isReady && ms_pView) ms_pView->setWindowPosition(x, y);
}

void Tracer::setWindowSize(double width, double height) {
    if (ms_isReady && ms_pView) ms_pView->setWindowSize(width, height);
}

void Tracer::setTextSize(double size) {
    if (ms_isReady && ms_pView) ms_pView->setTextSize(size);
}

void Tracer::onCopyClicked() {
    if (!ms_isReady) return;
    platform::setClipboardText(ms_viewText);
}

void Tracer::onPreviousPageClicked() {
    if (!ms_isReady || ms_sortedOutputKeys.empty()) return;
    const int count = static_cast<int>(ms_sortedOutputKeys.size());
    // After pages were cleared away the position may lie past the end: step from
    // the last page then.
    int index = std::min(ms_currentLogIndex, count);
    // With three pages, position 0 wraps to 2. A leftover position of 5 is first cut to 3 and also
    // steps to 2.
    index = index <= 0 ? count - 1 : index - 1;
    ms_currentLogIndex = index;
    showPage(ms_sortedOutputKeys[static_cast<std::size_t>(index)]);
}

void Tracer::onNextPageClicked() {
    if (!ms_isReady || ms_sortedOutputKeys.empty()) return;
    const int count = static_cast<int>(ms_sortedOutputKeys.size());
    int index = ms_currentLogIndex + 1;
    // Covers both the wrap from the last page and a position left past the end after pages were
    // cleared.
    if (index >= count) index = 0;
    ms_currentLogIndex = index;
    showPage(ms_sortedOutputKeys[static_cast<std::size_t>(index)]);
}

void Tracer::onResizeClicked() {
    if (!ms_isReady) return;
    ms_isCollapsed = !ms_isCollapsed;
    if (ms_pView) ms_pView->setCollapsed(ms_isCollapsed);
}

// Looks the key up without inserting it, so asking for a page never creates one.
std::string Tracer::getPageText(std::string_view key) {
    const auto& pages = sortedOutput().dict();
    auto it = pages.find(std::string(key));
    return it == pages.end() ? std::string() : it->second;
}

bool Tracer::hasPage(std::string_view key) {
    return sortedOutput().dict().count(std::string(key)) != 0;
}

// An empty sink turns this mirror off, since logLine() tests it before calling.
void Tracer::setTestSink(Sink sink) {
    testSink() = std::move(sink);
}

void Tracer::setLogToStderr(bool on) {
    mirrorToStderr() = on;
    if (on) platform::keepLogMirrorOutput();
}

void Tracer::installRuntimeLogForwarding() {
    // The runtime mirrors its own lines to standard error already; do not print them twice.
    platform::setLogSink([](platform::LogLevel, std::string_view category, std::string_view message) {
        logLine(message, category, false);
    });
}

void Tracer::reset() {
    ms_isReady = false;
    ms_isShowing = false;
    ms_isBuilt = false;
    ms_isCollapsed = false;
    ms_sortedOutputKeys.clear();
    ms_currentLog.clear();
    ms_currentLogIndex = 0;
    ms_viewText.clear();
    ms_title.clear();
    // Gives up the tracer's share of the view. With ms_isBuilt cleared as well, the next setup()
    // builds the window it is given.
    ms_pView.reset();
    sortedOutput().clear();
}

}  // namespace tessik
