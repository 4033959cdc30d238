#pragma once
// The one place where the outside world reaches the program. Every waiting
// or polling loop calls PollPlatform once per turn: it delivers pending host
// input through the interrupt handlers (OnKeyboardByte, the mouse input),
// runs OnTimerTick for the time that has passed and shows the screen when
// what is visible has changed.
#include <cstdint>

struct PlatformBackend {
    const char *Name;
    // Whether a display can be shown (answers VgaPresent).
    bool (*DisplayAvailable)();
    // Graphics mode on (open the window) and off (close it).
    void (*BeginGraphics)();
    void (*EndGraphics)();
    // Show a 320 x 200 index picture with a 6-bit palette.
    void (*Present)(const uint8_t *pixels, const uint8_t (*palette)[3]);
    // One turn of the poll function (see PollPlatform).
    void (*Poll)();
    // The host's shift and lock state in the BIOS extended layout.
    uint16_t (*HostShiftState)();
    // Local time of day.
    void (*LocalTime)(uint8_t *hour, uint8_t *minute, uint8_t *second);
    // The window's title (UTF-8); null where there is no window.
    void (*SetTitle)(const char *title) = nullptr;
};

// Chosen by main before anything else runs; null means no back end (unit
// tests): PollPlatform then only runs one timer tick.
extern const PlatformBackend *CurrentBackend;

void PollPlatform();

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
