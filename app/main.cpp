#include <cstdlib>

#include "app/startup.h"
#include "platform/headless/headless.h"
#ifdef DRAVOLI_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif

int main(int argc, char** argv) {
    if (const char* script = std::getenv("DRAVOLI_SCRIPT")) {
        if (!StartHeadlessBackend(script)) return 2;
    } else {
#ifdef DRAVOLI_HAVE_SDL
        StartSdlBackend();
#endif
    }
    return RunDravoli(argc, argv);
}
