/*
 * Builds SDL events that look like real window-system input and pushes them onto SDL's event
 * queue, so the back end's next poll handles them like keyboard, mouse and window input. The
 * clipboard call instead sets SDL's clipboard text directly. Every event carries the window id
 * that WindowId picks.
 */
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace {

// Picks the window with keyboard focus, else the window with id 1. With neither, the result is 0
// and the event names no window.
Uint32 WindowId() {
    SDL_Window *window = SDL_GetKeyboardFocus();
    if (window == nullptr) window = SDL_GetWindowFromID(1);
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

// A motion to (x, y), or by (dx, dy), as SDL reports the one it takes.
void PushMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void PushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = static_cast<Uint8>(event);
    SDL_PushEvent(&e);
}

} // namespace

void InjectHostKey(int usage, bool down, bool repeat, unsigned modifiers) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(usage);
    // The key symbol is looked up from the scan code through SDL's current keyboard layout, so it
    // can differ between hosts.
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    Uint16 mod = 0;
    // Each requested modifier sets only its left-hand bit.
    if (modifiers & HostShift) mod |= KMOD_LSHIFT;
    if (modifiers & HostCtrl) mod |= KMOD_LCTRL;
    if (modifiers & HostAlt) mod |= KMOD_LALT;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void InjectHostMotion(int dx, int dy) {
    PushMotion(0, 0, dx, dy);
}

void InjectHostPointerAt(int x, int y) {
    PushMotion(x, y, 0, 0);
}

void InjectHostButton(int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

void InjectHostFocus(bool gained) {
    PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

void InjectHostClose() {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void InjectHostClipboard(const char *text) {
    SDL_SetClipboardText(text);
}
