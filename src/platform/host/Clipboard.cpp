/*
 * Writes go to an in-process store, and to SDL's clipboard too while it is switched on and video
 * is running; reads prefer SDL's.
 */
#include "platform/host/Clipboard.hpp"

#include <SDL.h>

namespace platform {
namespace {

struct ClipboardState {
    std::string text;
    bool system = false;
};

ClipboardState& state() {
    static ClipboardState s;
    return s;
}

// SDL's clipboard needs its video subsystem; without it the in-process store stands in.
bool systemAvailable() {
    return state().system && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void setClipboardText(const std::string& text) {
    state().text = text;
    if (systemAvailable()) SDL_SetClipboardText(text.c_str());
}

std::string clipboardText() {
    if (systemAvailable()) {
        if (char* text = SDL_GetClipboardText()) {
            std::string copy = text;
            // SDL allocated this buffer for the caller, so it is freed once copied.
            SDL_free(text);
            return copy;
        }
    }
    return state().text;
}

void useSystemClipboard(bool on) {
    state().system = on;
}

void resetClipboard() {
    // The switch goes back to off along with the text.
    state() = ClipboardState{};
}

}  // namespace platform
