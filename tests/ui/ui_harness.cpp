/*
 * Test harness that replaces the platform back end with a scripted one. Each HarnessPoll adds a
 * tick and does exactly one thing: it delivers one pending keyboard event, spends one tick of a
 * wait, or performs the next script step. Once the script is used up, each poll releases the mouse
 * and sends Escape, so a blocking loop still ends. It aborts after 20000 such polls. StartUi
 * resets the screen, a synthetic arrow cursor, and the mouse, pointer, keyboard and dialog state
 * before a test's blocking call, and StopUi detaches the back end afterwards.
 */
#include "ui_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_state.h"
#include "ui/pointer.h"

namespace {

std::vector<UiStep> Steps;
size_t NextStep = 0;
int WaitLeft = 0;
// Counts polls made after the script ran out. ScriptFinished requires it to be 0.
int Overrun = 0;
uint8_t TestArrow[CursorPictureBytes];

// Like the headless back end, every key event (Shift down, the key's press,
// its release, Shift up) comes at a poll of its own.
std::vector<std::vector<uint8_t>> PendingBytes;

// Uses PC scancode set 1. The release is make | 0x80, extended keys carry an 0xE0 prefix, and 0x2A
// and 0xAA press and release the left Shift around the key.
void QueueKey(uint8_t make, bool extended, bool shifted) {
    if (shifted) PendingBytes.push_back({0x2A});
    if (extended) {
        PendingBytes.push_back({0xE0, make});
        PendingBytes.push_back({0xE0, static_cast<uint8_t>(make | 0x80)});
    } else {
        PendingBytes.push_back({make});
        PendingBytes.push_back({static_cast<uint8_t>(make | 0x80)});
    }
    if (shifted) PendingBytes.push_back({0xAA});
}

// A named key maps to its scancode. Any other name must be one character found in one of four
// keyboard rows, and its code is the row start plus its column: "w" is 0x10 + 1, and "Y" is 0x10 +
// 5 with Shift. Unknown names abort.
void SendKey(const std::string &name) {
    static const std::map<std::string, std::pair<uint8_t, bool>> Named = {
        {"Enter", {0x1C, false}}, {"Escape", {0x01, false}}, {"Backspace", {0x0E, false}},
        {"Space", {0x39, false}}, {"Tab", {0x0F, false}},    {"Insert", {0x52, true}},
        {"Delete", {0x53, true}}, {"Home", {0x47, true}},    {"End", {0x4F, true}},
        {"Left", {0x4B, true}},   {"Right", {0x4D, true}},   {"Up", {0x48, true}},
        {"Down", {0x50, true}},   {"F1", {0x3B, false}},
    };
    if (auto it = Named.find(name); it != Named.end()) {
        QueueKey(it->second.first, it->second.second, false);
        return;
    }
    static const char *Plain[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char *Shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    static const uint8_t RowStart[] = {0x02, 0x10, 0x1E, 0x2B};
    // Longer names become 0. strchr would find the terminator for 0, so the c != 0 test below
    // rejects that match.
    const char c = name.size() == 1 ? name[0] : 0;
    for (int shifted = 0; shifted < 2; ++shifted) {
        for (int row = 0; row < 4; ++row) {
            const char *chars = shifted ? Shifted[row] : Plain[row];
            if (const char *at = std::strchr(chars, c); c != 0 && at != nullptr) {
                QueueKey(static_cast<uint8_t>(RowStart[row] + (at - chars)), false, shifted != 0);
                return;
            }
        }
    }
    std::fprintf(stderr, "ui harness: unknown key %s\n", name.c_str());
    std::abort();
}

// Requires at least one queued event. It feeds that event's bytes and removes it.
void DeliverPendingBytes() {
    for (uint8_t byte : PendingBytes.front())
        OnKeyboardByte(byte);
    PendingBytes.erase(PendingBytes.begin());
}

int16_t Clamp(int v, int lo, int hi) {
    return static_cast<int16_t>(v < lo ? lo : v > hi ? hi : v);
}

void SetLeft(uint8_t down) {
    // MouseLeftChanged is raised only on a real change, so a second Press leaves it alone.
    if (MouseState.MouseLeft != down) MouseState.MouseLeftChanged = 1;
    MouseState.MouseLeft = down;
}

void HarnessPoll() {
    ++TickCount;
    // Pending key events come before everything else, so one Tap spans at least two polls, and
    // four with Shift.
    if (!PendingBytes.empty()) {
        DeliverPendingBytes();
        return;
    }
    if (WaitLeft > 0) {
        --WaitLeft;
        return;
    }
    // The fallback releases the button and sends Escape so that any waiting dialog or edit closes.
    // Each such poll counts as an overrun.
    if (NextStep >= Steps.size()) {
        // Out of script: end whatever loop still waits.
        if (++Overrun > 20000) {
            std::fprintf(stderr, "ui harness: loop does not end\n");
            std::abort();
        }
        SetLeft(0);
        SendKey("Escape");
        DeliverPendingBytes();
        return;
    }
    UiStep &step = Steps[NextStep++];
    switch (step.Kind) {
    case UiStep::Move:
        // Moves are clamped to the mouse range the code under test has set.
        MouseState.MouseX = Clamp(step.X, MouseState.MouseMinX, MouseState.MouseMaxX);
        MouseState.MouseY = Clamp(step.Y, MouseState.MouseMinY, MouseState.MouseMaxY);
        break;
    case UiStep::Down:
        SetLeft(1);
        break;
    case UiStep::Up:
        SetLeft(0);
        break;
    case UiStep::Key:
        SendKey(step.KeyName);
        DeliverPendingBytes();
        break;
    case UiStep::Wait:
        // The step's own poll counts as the first tick, so WaitTicks(n) takes n polls.
        WaitLeft = step.X - 1;
        break;
    case UiStep::Call:
        // A Check runs inside a poll, so it sees what the code drew before that poll.
        step.Check();
        break;
    }
}

// Only the name and the poll function are given, and every other entry is null.
const PlatformBackend HarnessBackend = {
    "ui-test", nullptr, nullptr, nullptr, nullptr, HarnessPoll, nullptr, nullptr,
};

} // namespace

UiStep MoveTo(int x, int y) {
    return UiStep{UiStep::Move, x, y, {}, {}};
}
UiStep Press() {
    return UiStep{UiStep::Down, 0, 0, {}, {}};
}
UiStep Release() {
    return UiStep{UiStep::Up, 0, 0, {}, {}};
}
UiStep Tap(const std::string &key) {
    return UiStep{UiStep::Key, 0, 0, key, {}};
}
UiStep WaitTicks(int ticks) {
    return UiStep{UiStep::Wait, ticks, 0, {}, {}};
}
UiStep Check(std::function<void()> check) {
    return UiStep{UiStep::Call, 0, 0, {}, std::move(check)};
}

void StartUi(std::vector<UiStep> steps, int mouseX, int mouseY) {
    Steps = std::move(steps);
    NextStep = 0;
    WaitLeft = 0;
    Overrun = 0;
    PendingBytes.clear();
    // Later polls by the code under test go to HarnessPoll.
    CurrentBackend = &HarnessBackend;

    DrawSurface = Screen;
    ClipWindow = {0, 319, 0, 199};
    ClearSurface(ColBackground);
    TextSymbolMode = 0;
    // A 9 x 16 arrow: border 20, inside 19, transparent elsewhere.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 9; ++x) {
            uint8_t v = 255;
            if (x <= y / 2 + 1 && y < 14) v = (x == 0 || x == y / 2 + 1) ? 20 : 19;
            TestArrow[y * 9 + x] = v;
        }
    }
    ArrowCursor = TestArrow;

    MouseState = {};
    MouseState.MouseX = static_cast<int16_t>(mouseX);
    MouseState.MouseY = static_cast<int16_t>(mouseY);
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = 319;
    MouseState.MouseMinY = 0;
    MouseState.MouseMaxY = 199;
    // The drawn position starts equal to the mouse, so the pointer is first drawn at the start
    // point.
    Pointer.CursorX = static_cast<int16_t>(mouseX);
    Pointer.CursorY = static_cast<int16_t>(mouseY);
    Pointer.DrawnCursorX = Pointer.CursorX;
    Pointer.DrawnCursorY = Pointer.CursorY;
    Pointer.LastLeftButton = 0;
    DialogState.ScreenRefreshRequest = 0;
    DialogState.DialogCancelled = 0;
    KeyEventPending = 0;
    ShiftState = 0;
    LockState = 0;
}

// True only when every step was used and no Escape fallback was needed.
bool ScriptFinished() {
    return NextStep >= Steps.size() && Overrun == 0;
}
int ScriptOverrun() {
    return Overrun;
}

void StopUi() {
    CurrentBackend = nullptr;
    Steps.clear();
}

// There is no bounds check: x must lie in 0 to 319 and y in 0 to 199.
uint8_t Pixel(int x, int y) {
    return Screen[y * 320 + x];
}
