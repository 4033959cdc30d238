#pragma once
// The one place where the outside world reaches the program. Every waiting
// or polling loop calls PollPlatform once per turn: it delivers pending host
// input through the interrupt handlers (OnKeyboardByte, the mouse input),
// runs OnTimerTick for the time that has passed and shows the screen when
// what is visible has changed.
#include <cstdint>

#include "platform/backend.h"

void PollPlatform();

// Work done once per turn of the poll function, whatever loop is waiting
// (the recovery file's deferred write); null when there is none.
extern void (*PollWork)();

// Sets the window's title when the back end has one.
void SetWindowTitle(const char *title);

// Set by a back end when the user closed the window; the editor's main loop
// takes it as a click on EXIT and clears it.
extern bool WindowCloseRequested;
// Set when the program must end at once (after the failure screen); every
// loop ends and start-up prints the recovery message.
extern uint8_t TerminateRequest;

// Helpers for the back ends.
// Runs OnTimerTick once (when the timer is installed).
void RunTimerTick();
// Presents the screen when something drew on it (ScreenDrawn) and its pixels
// changed, or when a palette entry they use changed, since the last
// presentation; next to free when nothing drew.
void PresentIfChanged();
// Forgets what was presented, so that the next PresentIfChanged shows the picture.
void InvalidatePresentation();
