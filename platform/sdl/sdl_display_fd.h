#pragma once
#include <SDL.h>

// The descriptor of the window's display connection, or -1 where there is
// none to wait on (then the back end polls the display once a tick).
int DisplayConnectionFd(SDL_Window *window);
