// The poll function and the presentation helpers shared by the back ends.
#include "platform/poll.h"

#include <chrono>
#include <cstring>

#include "platform/timer.h"
#include "platform/video.h"

void (*PollWork)() = nullptr;
bool (*PollWorkDue)(uint32_t &tick) = nullptr;
bool WindowCloseRequested = false;
uint8_t TerminateRequest = 0;

namespace {

struct PresentationRecord {
    bool Valid;          // something was presented and the copies below describe it
    uint32_t ModeStarts; // GraphicsModeStarts when it was presented
    uint8_t Pixels[ScreenBytes];
    uint8_t Palette[256][3];
    // Palette entries the presented pixels use: a cycling entry that is not
    // on screen must not cost a presentation.
    uint64_t Used[4];
    std::chrono::steady_clock::time_point Last;
};

PresentationRecord Presented{};

// Palette entries the timer has changed so far (the pulsing colours): while
// the shown picture uses one, the picture changes with every tick.
uint64_t TimerColours[4];

// Presenting faster than a display refreshes only burns time.
constexpr auto MinPresentInterval = std::chrono::microseconds(1000000 / 60);

bool UsedEntryChanged() {
    for (int word = 0; word < 4; ++word) {
        uint64_t bits = Presented.Used[word];
        while (bits != 0) {
            int bit = __builtin_ctzll(bits);
            bits &= bits - 1;
            int index = word * 64 + bit;
            if (std::memcmp(Presented.Palette[index], Palette[index], 3) != 0) return true;
        }
    }
    return false;
}

void RecomputeUsed() {
    bool seen[256] = {};
    for (int i = 0; i < ScreenBytes; ++i)
        seen[Presented.Pixels[i]] = true;
    for (int word = 0; word < 4; ++word) {
        uint64_t bits = 0;
        for (int bit = 0; bit < 64; ++bit)
            if (seen[word * 64 + bit]) bits |= uint64_t{1} << bit;
        Presented.Used[word] = bits;
    }
}

} // namespace

void PollPlatform() {
    if (CurrentBackend != nullptr && CurrentBackend->Poll != nullptr)
        CurrentBackend->Poll();
    else
        RunTimerTick();
    if (PollWork != nullptr) PollWork();
}

void PollPlatformQuiet(uint32_t ticks) {
    if (CurrentBackend == nullptr || CurrentBackend->PollQuiet == nullptr) {
        PollPlatform();
        return;
    }
    CurrentBackend->PollQuiet(ticks);
    if (PollWork != nullptr) PollWork();
}

void SetWindowTitle(const char *title) {
    if (CurrentBackend != nullptr && CurrentBackend->SetTitle != nullptr)
        CurrentBackend->SetTitle(title);
}

void RunTimerTick() {
    if (!TimerInstalled) return;
    uint8_t before[256][3];
    std::memcpy(before, Palette, sizeof before);
    OnTimerTick();
    if (std::memcmp(before, Palette, sizeof before) == 0) return;
    for (int index = 0; index < 256; ++index)
        if (std::memcmp(before[index], Palette[index], 3) != 0)
            TimerColours[index / 64] |= uint64_t{1} << (index % 64);
}

uint32_t TicksToSleep(uint32_t quiet) {
    if (quiet <= 1) return 1;
    if (GraphicsModeActive && CurrentBackend != nullptr && CurrentBackend->Present != nullptr) {
        // Shown at the next tick's look at the screen (see PresentIfChanged).
        if (ScreenDrawn || !Presented.Valid || Presented.ModeStarts != GraphicsModeStarts ||
            UsedEntryChanged())
            return 1;
        for (int word = 0; word < 4; ++word)
            if ((TimerColours[word] & Presented.Used[word]) != 0) return 1;
    }
    uint32_t due = 0;
    if (PollWorkDue != nullptr && PollWorkDue(due)) {
        const int32_t left = static_cast<int32_t>(due - TickCount);
        if (left <= 1) return 1;
        if (static_cast<uint32_t>(left) < quiet) return static_cast<uint32_t>(left);
    }
    return quiet;
}

void PresentIfChanged() {
    if (Presented.ModeStarts != GraphicsModeStarts) InvalidatePresentation();
    if (CurrentBackend == nullptr || CurrentBackend->Present == nullptr || !GraphicsModeActive)
        return;
    // Nothing drew on the screen: only a palette entry the picture uses can
    // have changed what is visible. No 64000-byte compare while idle.
    const bool drawn = ScreenDrawn || !Presented.Valid;
    if (!drawn && !UsedEntryChanged()) return;
    auto now = std::chrono::steady_clock::now();
    // Too soon: the back end polls again within a tick and shows it then.
    if (Presented.Valid && now - Presented.Last < MinPresentInterval) return;
    ScreenDrawn = false;
    // Drawing may have put back what was there (a pointer hidden and shown).
    const bool pixelsChanged =
        !Presented.Valid || (drawn && std::memcmp(Presented.Pixels, Screen, ScreenBytes) != 0);
    if (!pixelsChanged && !UsedEntryChanged()) return;
    if (pixelsChanged) {
        std::memcpy(Presented.Pixels, Screen, ScreenBytes);
        RecomputeUsed();
    }
    std::memcpy(Presented.Palette, Palette, sizeof Presented.Palette);
    Presented.Valid = true;
    Presented.ModeStarts = GraphicsModeStarts;
    Presented.Last = now;
    CurrentBackend->Present(Screen, Palette);
}

void InvalidatePresentation() {
    Presented.Valid = false;
    Presented.ModeStarts = GraphicsModeStarts;
}
