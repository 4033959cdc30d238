#pragma once
// The graphics phase of start-up: finding, loading and applying a graphic
// set, then the editor. Each step is its own call so that the start-up
// sequence reads as the list of steps it is.

// The first set 0..9 whose files are present, or -1.
int FindGraphicSet();
// No set found: the notice on the graphics screen (the caller then stops).
void ReportMissingGraphicSet();
// Loads GraphicSetState.CurrentGraphicSet into the picture stores and applies its
// palette; false (with TerminateRequest set) when it could not be loaded.
bool LoadStartupGraphicSet();
// Replaces the codec's text-mode hooks by the graphics-mode ones.
void InstallGraphicsCodecHooks();
// Defaults are set and a new level made; runs the editor until it returns.
void RunEditorFromStartup();
// Steps 10 to 13: everything between the display set-up and the shutdown.
void GraphicsPhase();
