/*
 * Translates SDL key codes and mouse button numbers into the engine's own. KeyForDesktopKey sends
 * character codes through the engine's list of key names and looks up the others in kNamedKeys.
 * Nothing here keeps state, and input without a counterpart gives KeyCode::None or -1, which
 * DesktopEvents::Pump skips.
 */
#include "engine/window/DesktopKeys.h"

#include <SDL2/SDL_keycode.h>

#include <utility>

namespace engine {

namespace {
// Searched from top to bottom by SDL code. Several SDL keys may share one engine key, as the two
// Menu rows do, but a repeated SDL code would only ever reach its first row.
constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_F13, KeyCode::F13},
    {SDLK_F14, KeyCode::F14},
    {SDLK_F15, KeyCode::F15},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_LGUI, KeyCode::LeftCommand},
    {SDLK_RGUI, KeyCode::RightCommand},
    {SDLK_MENU, KeyCode::Menu},
    {SDLK_APPLICATION, KeyCode::Menu},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_CLEAR, KeyCode::Clear},
};

// The typing keys whose character codes the engine's key codes share.
bool IsCharacterKey(int32_t key) {
    // The single codes are Backspace, Tab, Return, Escape and Delete. The capitals, 65 to 90, are
    // left out because SDL names letter keys by their lower-case characters: the A key is 97 with
    // or without Shift.
    return key == 8 || key == 9 || key == 13 || key == 27 || (key >= 32 && key <= 64) || (key >= 91 && key <= 122) ||
           key == 127;
}
}  // namespace

KeyCode KeyForDesktopKey(int32_t desktopKey) {
    if (IsCharacterKey(desktopKey)) {
        // Every code in these ranges is a key the engine names, except a few gaps.
        const KeyCode k = KeyCode(desktopKey);
        // The cast alone would let through numbers that no enumerator has, so the code counts only
        // if the engine's list contains it.
        for (const auto& entry : EnumMembers(KeyCode{}))
            if (entry.value == k) return k;
        return KeyCode::None;
    }
    for (const auto& [desktop, key] : kNamedKeys)
        if (desktop == desktopKey) return key;
    return KeyCode::None;
}

int MouseButtonForDesktopButton(int desktopButton) {
    // Middle and right change places: 2 becomes 2 and 3 becomes 1, since the engine counts from 0
    // with right before middle. Side buttons just move down by one, 4 to 3 up to 7 to 6; 0 and
    // anything from 8 up give -1.
    switch (desktopButton) {
        case 1: return 0;
        case 2: return 2;
        case 3: return 1;
        default: return desktopButton >= 4 && desktopButton <= 7 ? desktopButton - 1 : -1;
    }
}

}  // namespace engine
