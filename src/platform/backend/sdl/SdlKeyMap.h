#pragma once
// SDL keys to the virtual-key codes (VK_) and PC scan codes of key messages.

#include <SDL_keyboard.h>

#include "platform/core/WinTypes.h"

namespace sarvo::sdl {

struct KeyCodes {
    UINT vk = 0;    // 0: the key has no virtual-key code
    UINT scan = 0;  // set-1 scan code, 0 when unknown
};

// Letters follow the layout (the key that types "a" is VK 'A'); other keys
// follow their position. `numLock` off turns the keypad into navigation keys.
KeyCodes KeyCodesFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

}  // namespace sarvo::sdl
