/*
 * Runs the graphics phase: finds the first graphic set present, loads it into the picture stores,
 * applies its palette, sets the defaults and the saved settings, makes a new level and runs the
 * editor. A missing or failed set leaves TerminateRequest set and returns early, and the caller's
 * shutdown reads that flag to pick its message.
 */
#include "app/startup_steps.h"

#include "app/editor.h"
#include "app/saved_settings.h"
#include "codec/codec.h"
#include "dialogs/critical_error.h"
#include "dialogs/level_files_menu.h"
#include "gfx/graphic_set.h"
#include "level/editor_state.h"
#include "level/level_image.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/color_scheme.h"
#include "ui/message_box.h"

int FindGraphicSet() {
    for (int n = 0; n <= 9; ++n)
        if (GraphicSetPresent(n)) return n;
    return -1;
}

void ReportMissingGraphicSet() {
    ClearSurface(ColBackground);
    MouseState.MouseX = 159; // over the OK button
    MouseState.MouseY = 130;
    ShowMessageBox(70, 40, 179, 99,
                   "\rDRAVOLI COULD NOT OPEN\r\rLEMMINGS GRAPHICS FILES.\r\r"
                   "EXIST MORE REASONS WHY,\r\rSEE MANUAL TO SOLVE IT.\r\r\r"
                   "PRESS |OK| OR Esc TO QUIT.");
}

bool LoadStartupGraphicSet() {
    LoadGraphicSet(GraphicSetState.CurrentGraphicSet, TerrainImages, ObjectImages, DataFileBuffer);
    // A codec error ends the start-up even when the load itself did not set TerminateRequest.
    if (CodecState.CodecError != CodecOk) TerminateRequest = 1;
    if (TerminateRequest) return false;
    ApplySetPalette();
    return true;
}

void InstallGraphicsCodecHooks() {
    FailureHook = CriticalErrorScreen;
    ProgressHook = CompressionProgress;
}

void RunEditorFromStartup() {
    // What the editor replaces or deletes of a user's levels keeps its old
    // bytes beside it (the tools, run from scripts, do not).
    KeepBackups(true);
    RunEditor();
}

void GraphicsPhase() {
    const int set = FindGraphicSet();
    if (set < 0) {
        ReportMissingGraphicSet();
        TerminateRequest = 1;
        return;
    }
    GraphicSetState.CurrentGraphicSet = static_cast<uint8_t>(set);
    if (!LoadStartupGraphicSet()) return;
    // Defaults come first so that LoadSavedSettings only overrides what the file gives.
    SetDefaultSettings();
    LoadSavedSettings();
    NewLevel();
    RunEditorFromStartup();
}
