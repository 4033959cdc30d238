// The display connection's descriptor, so that an idle program can sleep on
// it and ask the display for events only when some have come. Kept apart:
// the X headers define names (None, Status, ...) that clash with ours.
#include "platform/sdl/sdl_display_fd.h"

#include <SDL_syswm.h>

int DisplayConnectionFd(SDL_Window *window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}
