#pragma once
// System clipboard text. Uses the window system's clipboard while a window
// exists; otherwise (headless, tests) an in-process store.

#include <string>

namespace platform {

void setClipboardText(const std::string& text);
std::string clipboardText();
// The window backend switches to the system clipboard while it runs.
void useSystemClipboard(bool on);
// Empties the in-process store and leaves the system clipboard alone (tests).
void resetClipboard();

}  // namespace platform
