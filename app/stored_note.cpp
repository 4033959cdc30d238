/*
 * Shows one save note at a time over the level view. StoredNoteTake moves the text waiting in
 * LevelHome.Note into a box centred near the top and records the tick and the mouse state.
 * StoredNoteDraw paints the note on the current surface after saving the pixels beneath it,
 * StoredNoteUndraw puts them back, and StoredNoteToScreen copies the box area to the screen.
 * StoredNoteBeforePass ends the note by copying the box area once more and clearing Shown.
 */
#include "app/stored_note.h"

#include <string>

#include "app/editor_cursor.h"
#include "level/level_home.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/color_scheme.h"

namespace {

constexpr int NoteTop = 4;
constexpr int NoteHeight = 12;
// Each character takes 6 pixels and the box adds 4 on each side, so a text is cut to what fits the
// screen width.
constexpr int NoteMaxChars = (ScreenWidth - 8) / 6;

struct StoredNoteRecord {
    bool Shown;
    std::string Text;
    int16_t X1, Y1, X2, Y2;
    uint16_t Start;
    // The input as it was when the note appeared: any change of it ends it.
    int16_t MouseX, MouseY;
    uint8_t Left, Right;
    uint8_t Under[ScreenWidth * NoteHeight];
};
StoredNoteRecord Note{};

void CopyBoxToScreen() {
    static uint8_t box[ScreenWidth * NoteHeight];
    CleanBoxToScreen(Note.X1, Note.Y1, Note.X2, Note.Y2, box);
}

void Remove() {
    if (!Note.Shown) return;
    CopyBoxToScreen();
    Note.Shown = false;
}

} // namespace

void StoredNoteBeforePass(uint16_t now) {
    if (!Note.Shown) return;
    const MouseStateRecord &m = MouseState;
    const bool input = m.MouseX != Note.MouseX || m.MouseY != Note.MouseY ||
                       m.MouseLeft != Note.Left || m.MouseRight != Note.Right ||
                       (KeyEventPending && KeyPressed()) || WindowCloseRequested;
    // The cast keeps the elapsed time right across the 16-bit wrap: Start 65500 and now 164 give
    // 200, which ends the note.
    if (input || static_cast<uint16_t>(now - Note.Start) >= StoredNoteTicks) Remove();
}

void StoredNoteTake(uint16_t now) {
    if (LevelHome.Note.empty()) return;
    // A note still shown gives way to the new one, its area restored first.
    Remove();
    Note.Text = LevelHome.Note.substr(0, NoteMaxChars);
    LevelHome.Note.clear();
    // Example: 10 characters give a box 68 pixels wide, its left edge at (ScreenWidth - 68) / 2.
    const int width = 6 * static_cast<int>(Note.Text.size()) + 8;
    Note.X1 = static_cast<int16_t>((ScreenWidth - width) / 2);
    Note.Y1 = NoteTop;
    Note.X2 = static_cast<int16_t>(Note.X1 + width - 1);
    Note.Y2 = static_cast<int16_t>(NoteTop + NoteHeight - 1);
    Note.Start = now;
    // The snapshot StoredNoteBeforePass compares against: any later difference counts as input.
    Note.MouseX = MouseState.MouseX;
    Note.MouseY = MouseState.MouseY;
    Note.Left = MouseState.MouseLeft;
    Note.Right = MouseState.MouseRight;
    Note.Shown = true;
}

bool StoredNoteShown() {
    return Note.Shown;
}

void StoredNoteDraw() {
    GetImage(Note.X1, Note.Y1, Note.X2, Note.Y2, Note.Under);
    FillBox(Note.X1, Note.Y1, Note.X2, Note.Y2, ColPanelFace);
    DrawHLine(Note.Y1, Note.X1, Note.X2, ColLight);
    DrawVLine(Note.X1, Note.Y1, Note.Y2, ColLight);
    DrawHLine(Note.Y2, Note.X1, Note.X2, ColShadow);
    DrawVLine(Note.X2, Note.Y1, Note.Y2, ColShadow);
    DrawText(static_cast<int16_t>(Note.X1 + 4), static_cast<int16_t>(Note.Y1 + 3), ColLabelText,
             Note.Text);
}

void StoredNoteUndraw() {
    PutImage(Note.X1, Note.Y1, Note.X2, Note.Y2, Note.Under);
}

void StoredNoteToScreen() {
    CopyBoxToScreen();
}

void StoredNoteReset() {
    Note.Shown = false;
    LevelHome.Note.clear();
}
