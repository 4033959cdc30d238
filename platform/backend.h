#pragma once
// The back end that connects the program to the host: a window, the console
// or a script. The platform's modules reach the host only through it.
#include <cstdint>
#include <string>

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
    // The desktop's clipboard as text; false (or null) where it cannot be
    // reached, and the clipboard then lives in the process (platform/clipboard.h).
    bool (*SetClipboard)(const char *text) = nullptr;
    bool (*GetClipboard)(std::string &text) = nullptr;
    // A turn of the poll function for a loop with nothing to do for `ticks`
    // ticks unless input comes (see PollPlatformQuiet); null: Poll.
    void (*PollQuiet)(uint32_t ticks) = nullptr;
};

// Chosen by main before anything else runs; null means no back end (unit
// tests): PollPlatform then only runs one timer tick.
extern const PlatformBackend *CurrentBackend;
