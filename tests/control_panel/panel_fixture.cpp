/*
 * Provides the control panel tests' harness. Static arrays serve as the offscreen, cursor-save and
 * frame-save buffers and as seven flat-coloured icons, and a backend whose poll feeds queued scan
 * codes to the keyboard handler one byte at a time. SetUp resets the screen, keyboard, mouse and
 * editor state and draws the empty-selection layout. Pass plays one main-loop pass: it moves the
 * pointer, sets the left button, calls ControlPanelHandle and rewrites the values when a refresh
 * is flagged. Click, TypeInto and Hold are sequences of passes. TextAt and BoxShows compare
 * OffscreenBuffer against the pixels DrawText would set, and TearDown checks that every queued key
 * was used.
 */
#include "panel_fixture.h"

#include <cstring>
#include <deque>

#include "level/edit_ops.h"
#include "level/level_image.h"
#include "level_ops/fixture.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/timer.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {

uint8_t Offscreen[ScreenBytes];
uint8_t CursorSaveArea[CursorSaveBytes];
uint8_t FrameSaveArea[FrameSaveBytes];
// One picture per icon pointer set in SetUp, in the same order.
uint8_t Icons[7][IconPictureBytes];

// Scan-code bytes, one per poll, as the keyboard controller sends them.
std::deque<uint8_t> KeyBytes;
// Counts polls that found no key queued. TearDown requires it to be 0.
int KeysMissing = 0;

// Each key is queued as a press byte followed by the same code with bit 7 set, as a release. For
// example, Escape is 0x01 then 0x81.
void QueueKey(uint8_t scan) {
    KeyBytes.push_back(scan);
    KeyBytes.push_back(static_cast<uint8_t>(scan | 0x80));
}

// Each poll advances TickCount and delivers exactly one queued byte.
void TestPoll() {
    ++TickCount;
    if (KeyBytes.empty()) {
        // An edit that waits for more keys than the test gave: end it.
        ++KeysMissing;
        // Escape is queued so the waiting edit returns, instead of the test polling forever.
        QueueKey(0x01);
    }
    OnKeyboardByte(KeyBytes.front());
    KeyBytes.pop_front();
}

// Only the poll entry is filled in. Every other entry is null.
const PlatformBackend TestBackend = {
    "panel-test", nullptr, nullptr, nullptr, nullptr, TestPoll, nullptr, nullptr,
};

uint8_t ScanOf(char c) {
    // Digits map to the top-row codes, so '1'..'9' give 0x02..0x0A and '5' gives 0x06. '0' gives
    // 0x0B.
    if (c >= '1' && c <= '9') return static_cast<uint8_t>(0x02 + (c - '1'));
    if (c == '0') return 0x0B;
    if (c == '\n') return 0x1C;
    if (c == '\x1b') return 0x01;
    // Any other character fails the test and is typed as Escape.
    ADD_FAILURE() << "no scan code for " << static_cast<int>(c);
    return 0x01;
}

} // namespace

void PanelTest::SetUp() {
    OffscreenBuffer = Offscreen;
    CursorSaveBuffer = CursorSaveArea;
    FrameSaveBuffer = FrameSaveArea;
    // Icon i gets colour IconColour + i, so Left draws IconColour + 2 and Right IconColour + 3, as
    // the layout tests expect.
    uint8_t **icons[] = {&IconUp,        &IconDown,    &IconLeft,   &IconRight,
                         &IconOrderDown, &IconOrderUp, &IconRestore};
    for (int i = 0; i < 7; ++i) {
        std::memset(Icons[i], IconColour + i, IconPictureBytes);
        Icons[i][0] = 255; // a transparent corner
        *icons[i] = Icons[i];
    }
    // Both surfaces start as plain background, and the draw target ends up on the offscreen
    // buffer.
    ClipWindow = {0, 319, 0, 199};
    DrawSurface = Screen;
    ClearSurface(ColBackground);
    DrawSurface = OffscreenBuffer;
    ClearSurface(ColBackground);
    TextSymbolMode = 0;
    KeyEventPending = 0;
    ShiftState = 0;
    LockState = 0;
    KeyBytes.clear();
    KeysMissing = 0;
    // From here on every poll goes to TestPoll.
    CurrentBackend = &TestBackend;

    ResetEditor();
    EditorState.EditorSettings.ControlFlags = 0; // no frame on the screen
    PartTaken = false;
    StatusRefresh = false;
    MouseState = MouseStateRecord{};
    MouseState.MouseMaxX = 319;
    MouseState.MouseMaxY = 199;
    // A point inside the panel, so the general layout shows dashes for the position.
    Pointer.CursorX = 150;
    Pointer.CursorY = 180;
    // Geometry must be set before TakeNothing draws the layout.
    ControlPanelSetGeometry();
    TakeNothing();
}

void PanelTest::TearDown() {
    CurrentBackend = nullptr;
    EXPECT_EQ(KeysMissing, 0) << "a text box edit waited for keys the test did not give";
    EXPECT_TRUE(KeyBytes.empty()) << "keys left over: no edit took them";
}

// Adds a new part sized by PartSize at (x, y) and marks it taken. It records the restore position
// Pass hands to ControlPanelHandle, redraws the layout, and returns the part's index.
int PanelTest::TakeNew(uint8_t type, uint8_t number, int x, int y) {
    uint8_t w = 0, h = 0;
    PartSize(type, number, w, h);
    SelectNew(type, number, static_cast<int16_t>(x), static_cast<int16_t>(y), w, h);
    AddPart();
    // A negative index would mean AddPart did not add the part.
    EXPECT_GE(EditorState.Selection.Index, 0);
    EditorState.Selection.Flags = 0;
    PartTaken = true;
    RestoreX = EditorState.Selection.X;
    RestoreY = EditorState.Selection.Y;
    ControlPanelDrawLayout();
    return EditorState.Selection.Index;
}

void PanelTest::TakeNothing() {
    ClearSelection();
    PartTaken = false;
    ControlPanelDrawLayout();
}

void PanelTest::Pass(int x, int y, bool left) {
    // Cleared so that each pass shows only its own render request.
    EditorState.LevelRenderRequest = 0;
    Pointer.CursorX = static_cast<int16_t>(x);
    Pointer.CursorY = static_cast<int16_t>(y);
    MouseState.MouseX = Pointer.CursorX;
    MouseState.MouseY = Pointer.CursorY;
    const uint8_t down = left ? 1 : 0;
    // The change flag is raised only when the button state differs from the previous pass.
    if (MouseState.MouseLeft != down) MouseState.MouseLeftChanged = 1;
    MouseState.MouseLeft = down;
    // The handler must leave the target as it found it, which the next check confirms.
    DrawSurface = OffscreenBuffer;
    if (ControlPanelHandle({false, RestoreX, RestoreY})) StatusRefresh = true;
    EXPECT_EQ(DrawSurface, OffscreenBuffer);
    // Values are rewritten when the handler returned true or the test itself asked for a refresh.
    if (StatusRefresh) {
        StatusRefresh = false;
        ControlPanelRewriteValues(PartTaken);
    }
    // Records what was drawn and the button state, as the main loop does at the end of a pass.
    Pointer.DrawnCursorX = Pointer.CursorX;
    Pointer.DrawnCursorY = Pointer.CursorY;
    Pointer.LastLeftButton = down;
}

void PanelTest::Click(int x, int y) {
    Pass(x, y, false);
    Pass(x, y, true);
    // The release pass clears the render request, so the press pass's request is kept and merged
    // back.
    const uint8_t render = EditorState.LevelRenderRequest;
    Pass(x, y, false);
    EditorState.LevelRenderRequest |= render;
}

void PanelTest::TypeInto(const TextBox &box, const std::string &keys) {
    // Keys must be queued before the press, because the edit the press starts polls for them at
    // once.
    for (char c : keys)
        QueueKey(ScanOf(c));
    // The press lands in the box's centre, using integer halves of width and height.
    const int x = box.X + box.Width / 2, y = box.Y + box.Height / 2;
    Pass(x, y, false);
    Pass(x, y, true); // the press starts the edit, which takes the keys
    const uint8_t render = EditorState.LevelRenderRequest;
    Pass(x, y, false);
    EditorState.LevelRenderRequest |= render;
}

// Gives `passes` pressed passes between two releases. Held arrows act once per pressed pass, so
// Hold(…, 3) steps three times.
void PanelTest::Hold(int x, int y, int passes) {
    Pass(x, y, false);
    for (int i = 0; i < passes; ++i)
        Pass(x, y, true);
    Pass(x, y, false);
}

namespace {

// The pixels DrawText sets for `text` at (x, y), as a 320 x 200 mask (control
// codes at the start drawn as symbols).
const uint8_t *TextMask(int x, int y, const std::string &text) {
    // Static, so the pointer stays valid after return. The next call overwrites it.
    static uint8_t scratch[ScreenBytes];
    std::memset(scratch, 0, sizeof scratch);
    uint8_t *const surface = DrawSurface;
    DrawSurface = scratch;
    TextSymbolMode = 1;
    // Colour 1 only marks which pixels are set.
    DrawText(static_cast<int16_t>(x), static_cast<int16_t>(y), 1, text);
    TextSymbolMode = 0;
    DrawSurface = surface;
    return scratch;
}

} // namespace

::testing::AssertionResult PanelTest::TextAt(int x, int y, uint8_t colour,
                                             const std::string &text) {
    // Only pixels the text sets are checked; the pixels around them may be anything. A text that
    // sets no pixel fails.
    const uint8_t *mask = TextMask(x, y, text);
    int set = 0;
    for (int i = 0; i < ScreenBytes; ++i) {
        if (!mask[i]) continue;
        ++set;
        if (OffscreenBuffer[i] != colour)
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << i % 320 << ", "
                   << i / 320 << ") is " << int(OffscreenBuffer[i]) << ", not " << int(colour);
    }
    if (set == 0) return ::testing::AssertionFailure() << "\"" << text << "\" draws nothing";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PanelTest::BoxShows(const TextBox &box, const std::string &text) {
    if (box.Text != text)
        return ::testing::AssertionFailure()
               << "box holds \"" << box.Text << "\", not \"" << text << "\"";
    // Centring uses room for MaxLen characters of 6 pixels, not the text's own length. For
    // example, Width 30 and MaxLen 4 give X + 4.
    const int tx = box.X + (box.Width - 6 * box.MaxLen) / 2 + 1;
    const int ty = box.Y + (box.Height - 4) / 2;
    const uint8_t *mask = TextMask(tx, ty, text);
    // Inside the edges: the text in its colour, everything else background.
    for (int y = box.Y + 1; y < box.Y + box.Height; ++y) {
        for (int x = box.X + 1; x < box.X + box.Width; ++x) {
            const uint8_t want = mask[y * 320 + x] ? ColEditedText : ColTextBack;
            if (At(x, y) != want)
                return ::testing::AssertionFailure()
                       << "box at (" << box.X << ", " << box.Y << ") showing \"" << text
                       << "\": pixel (" << x << ", " << y << ") is " << int(At(x, y)) << ", not "
                       << int(want);
        }
    }
    return ::testing::AssertionSuccess();
}

uint8_t PanelTest::At(int x, int y) const {
    // Pixels are stored row by row, 320 to a row, so (3, 2) is index 643.
    return OffscreenBuffer[y * 320 + x];
}

int PanelTest::TerrainX(int slot) {
    const uint8_t *e = TerrainBytesAt(slot);
    // Combines the low 4 bits of byte 0 with byte 1 and subtracts 16. For example, 0x01 and 0x40
    // give 320 - 16 = 304.
    return (((e[0] & 0x0F) << 8) | e[1]) - 16;
}
