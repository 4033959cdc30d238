#pragma once
// Host keys as PC scan codes (set 1), by physical position.
#include <SDL.h>
#include <cstdint>

struct Set1Key {
    uint8_t Code;  // make code; 0 when the host key has none
    bool Extended; // sent with the 0xE0 prefix
};

Set1Key Set1FromSdl(SDL_Scancode scancode);
