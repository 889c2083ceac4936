#pragma once
// The game's key codes (those of the runtime it was written for: Enter 13,
// Backspace 8, Escape 27, letters as upper-case ASCII, arrows 37 to 40) from
// the window system's key symbols.

namespace platform {

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_SHIFT = 16;
constexpr int KEY_CONTROL = 17;
constexpr int KEY_ALT = 18;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_DELETE = 46;

// The game's code for an SDL key symbol (SDL_Keycode), or 0 for a key the
// game has no code for.
int gameKeyCode(int sdlKeycode);

}  // namespace platform
