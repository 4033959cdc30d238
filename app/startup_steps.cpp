#include "app/startup_steps.h"

#include "app/editor_state.h"
#include "gfx/graphic_set.h"
#include "pack/codec.h"

void ReportMissingGraphicSet() {
    // The notice box joins here once the toolkit's message box is in.
}

bool LoadStartupGraphicSet() {
    // The loader joins here once it is in; until then the start-up ends
    // after finding the set.
    return false;
}

void InstallGraphicsCodecHooks() {}

void RunEditorFromStartup() {}
