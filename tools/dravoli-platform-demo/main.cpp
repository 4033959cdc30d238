// dravoli-platform-demo: the platform layer on its own. Opens the display
// (a window, or the scripted back end when DRAVOLI_SCRIPT is set), draws a
// test pattern and shows the keyboard and mouse state as it changes, on the
// screen and as one console line per change. Escape or the window's close
// button ends it.
//
//   dravoli-platform-demo [--serial] [--pulse]
//     --serial  take the mouse through serial packets instead of driver events
//     --pulse   show the colour that the timer cycles (otherwise it is off
//               screen, and an idle demo presents nothing)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/font.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#ifdef DRAVOLI_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace {

// The special colours sit at 240 and above, past the 240 entries SetUpPalette fills in its loop,
// so the swatches never overwrite them.
constexpr uint8_t ColBlack = 240;
constexpr uint8_t ColWhite = 241;
constexpr uint8_t ColGrey = 242;
constexpr uint8_t ColPointer = 243;
constexpr uint8_t ColPulse = 250;

constexpr int PointerSize = 5;
// The 5 x 5 pixels under the pointer's cross, saved by ShowPointer and put back by HidePointer at
// PointerX, PointerY.
uint8_t UnderPointer[PointerSize * PointerSize];
int PointerX = 0;
int PointerY = 0;

struct ShownState {
    uint16_t Scan = 0xFFFF;
    uint8_t Shift = 0xFF;
    uint8_t Lock = 0xFF;
    uint16_t Bios = 0xFFFF;
    // The mouse fields start outside any position or button value read, so the first ShowChanges
    // prints and draws the mouse line.
    int X = -1000;
    int Y = -1000;
    int Left = -1;
    int Right = -1;
};
ShownState Shown;
std::string Typed;

void Pulse() {
    // Runs from the timer callback and only changes the palette entry: v ramps 0..63 with
    // TickCount, red rising as green falls, e.g. tick 70 gives v 6 and the colour (6, 57, 32).
    uint8_t v = static_cast<uint8_t>(TickCount & 63);
    SetPaletteEntry(ColPulse, v, 63 - v, 32);
}

void SetUpPalette() {
    // 240 colours in 15 hue rows of 16 shades.
    for (int i = 0; i < 240; ++i) {
        int row = i / 16;
        int shade = (i % 16) * 4; // below 63: the full colours are the specials
        // Bits 1, 2 and 4 of the row turn on red, green and blue at the full shade; bit 8 gives
        // the other channels half of it. Row 9 at shade 24 (i = 150) is (24, 12, 12); row 2 at
        // shade 20 (i = 37) is (0, 20, 0).
        uint8_t r = static_cast<uint8_t>((row & 1) ? shade : (row & 8) ? shade / 2 : 0);
        uint8_t g = static_cast<uint8_t>((row & 2) ? shade : (row & 8) ? shade / 2 : 0);
        uint8_t b = static_cast<uint8_t>((row & 4) ? shade : (row & 8) ? shade / 2 : 0);
        // Rows 0 and 8 have no colour bits and become grey ramps.
        if ((row & 7) == 0) r = g = b = static_cast<uint8_t>(shade);
        SetPaletteEntry(static_cast<uint8_t>(i), r, g, b);
    }
    SetPaletteEntry(ColBlack, 0, 0, 0);
    SetPaletteEntry(ColWhite, 63, 63, 63);
    SetPaletteEntry(ColGrey, 24, 24, 28);
    SetPaletteEntry(ColPointer, 63, 32, 0);
    // The pulse colour starts black and changes only once the timer callback is enabled.
    SetPaletteEntry(ColPulse, 0, 0, 0);
}

void DrawPattern(bool pulse) {
    ClearSurface(ColBlack);
    DrawText(4, 4, ColWhite, "DRAVOLI PLATFORM DEMO");
    DrawText(4, 12, ColGrey, "ESC OR THE CLOSE BUTTON ENDS IT");
    for (int i = 0; i < 240; ++i) {
        // Swatch i sits at 8-pixel spacing in 16 columns and 15 rows, inside the frame drawn
        // below.
        int x = 4 + (i % 16) * 8;
        int y = 24 + (i / 16) * 8;
        FillBox(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 6),
                static_cast<int16_t>(y + 6), static_cast<uint8_t>(i));
    }
    DrawFrame(2, 22, 133, 143, ColWhite);
    // Lines of every slope, for judging the scaling.
    for (int i = 0; i <= 8; ++i) {
        DrawLine(150, 24, static_cast<int16_t>(150 + i * 20), 143, ColGrey);
        DrawLine(150, 24, 310, static_cast<int16_t>(24 + i * 15), ColGrey);
    }
    // Without --pulse no pixel uses ColPulse, so the timer's palette changes show nothing.
    if (pulse) FillBox(290, 4, 310, 16, ColPulse);
}

void HidePointer() {
    // Must run before anything is drawn in a pass: restoring saved pixels after new text was drawn
    // under the pointer would wipe that text.
    PutImage(static_cast<int16_t>(PointerX - 2), static_cast<int16_t>(PointerY - 2),
             static_cast<int16_t>(PointerX + 2), static_cast<int16_t>(PointerY + 2), UnderPointer);
}

void ShowPointer() {
    PointerX = MouseState.MouseX;
    PointerY = MouseState.MouseY;
    // The background is saved before the cross is drawn, at the position MouseState holds at this
    // moment.
    GetImage(static_cast<int16_t>(PointerX - 2), static_cast<int16_t>(PointerY - 2),
             static_cast<int16_t>(PointerX + 2), static_cast<int16_t>(PointerY + 2), UnderPointer);
    uint8_t colour = MouseState.MouseLeft ? ColWhite : MouseState.MouseRight ? ColGrey : ColPointer;
    DrawHLine(static_cast<int16_t>(PointerY), static_cast<int16_t>(PointerX - 2),
              static_cast<int16_t>(PointerX + 2), colour);
    DrawVLine(static_cast<int16_t>(PointerX), static_cast<int16_t>(PointerY - 2),
              static_cast<int16_t>(PointerY + 2), colour);
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    // Zero-padded upper-case hex of the given width, e.g. Hex(0x1C, 4) gives "001C".
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

void Status(int row, const std::string &text) {
    std::string padded = text;
    // Padding to 52 characters on an opaque background makes a shorter line cover every character
    // of the longer one before it.
    padded.resize(52, ' ');
    DrawTextOpaque(4, static_cast<int16_t>(152 + row * 8), ColWhite, ColBlack, padded);
}

// Shows what changed since the last pass; true when anything did.
bool ShowChanges() {
    bool changed = false;
    const MouseStateRecord &m = MouseState;
    if (m.MouseX != Shown.X || m.MouseY != Shown.Y || m.MouseLeft != Shown.Left ||
        m.MouseRight != Shown.Right) {
        Shown.X = m.MouseX;
        Shown.Y = m.MouseY;
        Shown.Left = m.MouseLeft;
        Shown.Right = m.MouseRight;
        std::printf("mouse x=%d y=%d left=%d right=%d\n", m.MouseX, m.MouseY, m.MouseLeft,
                    m.MouseRight);
        Status(1, "MOUSE X " + std::to_string(m.MouseX) + " Y " + std::to_string(m.MouseY) +
                      (m.MouseLeft ? " LEFT" : "") + (m.MouseRight ? " RIGHT" : ""));
        changed = true;
    }
    // The BIOS shift word is read once per pass and compared with the last one shown, like the
    // shift and lock bytes.
    uint16_t bios = BiosShiftState();
    if (ShiftState != Shown.Shift || LockState != Shown.Lock || bios != Shown.Bios) {
        Shown.Shift = ShiftState;
        Shown.Lock = LockState;
        Shown.Bios = bios;
        std::printf("shift=%s lock=%s bios=%s\n", Hex(ShiftState, 2).c_str(),
                    Hex(LockState, 2).c_str(), Hex(bios, 4).c_str());
        Status(2, "SHIFT " + Hex(ShiftState, 2) + " LOCK " + Hex(LockState, 2) + " BIOS " +
                      Hex(bios, 4));
        changed = true;
    }
    return changed;
}

} // namespace

int main(int argc, char **argv) {
    bool serial = false;
    bool pulse = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--serial") == 0) {
            serial = true;
        } else if (std::strcmp(argv[i], "--pulse") == 0) {
            pulse = true;
        } else {
            std::fprintf(stderr, "usage: dravoli-platform-demo [--serial] [--pulse]\n");
            return 2;
        }
    }
    if (const char *script = std::getenv("DRAVOLI_SCRIPT")) {
        // A script runs the headless back end even when a window is available; a script that
        // cannot be started ends with the usage exit code 2.
        if (!StartHeadlessBackend(script)) return 2;
    } else {
#ifdef DRAVOLI_HAVE_SDL
        StartSdlBackend();
#else
        std::fprintf(stderr, "built without a window: set DRAVOLI_SCRIPT\n");
        return 2;
#endif
    }
    // Line buffering makes each console line appear when its change happens, even through a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("backend %s\n", CurrentBackend->Name);
    if (!VgaPresent()) {
        std::printf("no display\n");
        return 1;
    }
    InstallKeyboard();
    if (serial)
        InstallSerialMouse();
    else
        InstallMouseCallback();
    InstallTimer();
    SetGraphicsMode();
#ifdef DRAVOLI_HAVE_SDL
    if (std::getenv("DRAVOLI_SCRIPT") == nullptr)
        std::printf("renderer %s%s\n", SdlRendererName(),
                    SdlAcceleratedRendererAsked() ? " (accelerated asked)" : "");
#endif
    DrawOnWholeScreen();
    SetUpPalette();
    DrawPattern(pulse);
    // The mouse is limited to the 320 x 200 screen and centred before the first pointer is saved
    // and drawn.
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = 319;
    MouseState.MouseMinY = 0;
    MouseState.MouseMaxY = 199;
    MouseState.MouseX = 160;
    MouseState.MouseY = 100;
    // The callback is in place before TimerCallbackEnabled turns it on.
    TimerCallback = Pulse;
    TimerCallbackEnabled = 1;
    Status(0, "KEY");
    ShowChanges();
    ShowPointer();

    const char *reason = nullptr;
    while (reason == nullptr) {
        PollPlatform();
        HidePointer();
        // KeyEventPending is cleared whether or not a key could be read, so the next key event is
        // awaited afresh.
        if (KeyEventPending) {
            if (KeyPressed()) {
                uint8_t code = ReadKey();
                std::printf("key scan=%s code=%s\n", Hex(LastKeyScan, 4).c_str(),
                            Hex(code, 2).c_str());
                if (code == KeyEscape) reason = "escape";
                if (code >= 0x20 && code < 0x7F) Typed += static_cast<char>(code);
                if (code == KeyBackspace && !Typed.empty()) Typed.pop_back();
                // Only the last 40 typed characters are kept for the status line.
                if (Typed.size() > 40) Typed.erase(0, Typed.size() - 40);
                Status(0, "KEY " + Hex(LastKeyScan, 4) + " CODE " + Hex(code, 2) + " " + Typed);
            }
            KeyEventPending = 0;
        }
        ShowChanges();
        // The changed flags are cleared every pass; this demo reads the button levels themselves.
        MouseState.MouseLeftChanged = 0;
        MouseState.MouseRightChanged = 0;
        if (WindowCloseRequested) reason = "close";
        ShowPointer();
    }
    std::printf("end %s typed=%s\n", reason, Typed.c_str());
    // The timer callback is switched off first and the devices are removed in the reverse order of
    // their installation, the mouse in the mode chosen by --serial.
    TimerCallbackEnabled = 0;
    SetTextMode();
    RemoveTimer();
    if (serial)
        RemoveSerialMouse();
    else
        MouseReset();
    RemoveKeyboard();
    return 0;
}
