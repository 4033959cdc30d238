/*
 * Draws a drop box and runs its list. Each dialog pass calls DropBoxUpdate, which polls the arrow
 * button; a click calls DropBoxChoose. DropBoxChoose saves the screen under the list when memory
 * allows, paints the list and runs its own polling loop, with its own cursor shows and hides,
 * until a line is chosen, the arrow is clicked, Esc is pressed or the button goes down elsewhere.
 * It then puts the screen back and returns with the cursor hidden, as it was when called.
 */
#include "ui/drop_box.h"

#include <new>

#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/list_lines.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

int Items(const DropBox &box) {
    return box.Count < ListMaxItems ? box.Count : ListMaxItems;
}

// The point must be inside the arrow square but not on the box's outer frame; with X 10, Width 60
// and Height 12 that is columns 59..69 and rows Y+1..Y+11.
bool OverArrow(const DropBox &box, int x, int y) {
    return box.X + box.Width - box.Height + 1 <= x && x <= box.X + box.Width - 1 &&
           box.Y + 1 <= y && y <= box.Y + box.Height - 1;
}

// The arrow button's face with its triangle, pointing down (closed) or up.
void DrawArrowFace(const DropBox &box, bool up) {
    const int x = box.X, y = box.Y, w = box.Width, h = box.Height;
    FillBox(I16(x + w - h + 2), I16(y + 2), I16(x + w - 2), I16(y + h - 2), ColSwitchFace);
    // With Height 12, d is 2 and e and f are 0, so columns c-3..c+3 about c = X+Width-6 are drawn.
    // The centre column covers rows Y+5..Y+8, and each step outwards loses one row, from the
    // bottom when pointing down and from the top when pointing up.
    const int d = (h - 3) / 4;
    const int e = h % 4 == 2 ? 1 : 0;
    const int f = h % 4 == 3 ? 1 : 0;
    const int c = x + w - h + h / 2;
    for (int i = 0; i <= 2 * d + e - 1; ++i) {
        const int top = up ? y + d - f + i + 3 : y + d - f + 3;
        const int bottom = up ? y + 3 * d + e - f + 2 : y + 3 * d + e - f - i + 2;
        DrawVLine(I16(c + i), I16(top), I16(bottom), ColSwitchCaption);
        DrawVLine(I16(c - i), I16(top), I16(bottom), ColSwitchCaption);
    }
}

void DrawArrowEdges(const DropBox &box, bool sunken) {
    const int16_t x1 = I16(box.X + box.Width - box.Height + 1), y1 = I16(box.Y + 1);
    const int16_t x2 = I16(box.X + box.Width - 1), y2 = I16(box.Y + box.Height - 1);
    if (sunken)
        DrawSunkenEdges(x1, y1, x2, y2);
    else
        DrawRaisedEdges(x1, y1, x2, y2);
}

// Steps 1-3 of the arrow button's polling (shared by the closed box and the list).
void PollArrow(DropBox &box) {
    const bool left = MouseState.MouseLeft != 0;
    box.Hover = OverArrow(box, Pointer.CursorX, Pointer.CursorY) ? 1 : 0;
    // A click is a release over the arrow after a press over it; moving off clears Armed, so
    // dragging out and then releasing clicks nothing.
    box.ArrowClicked = (box.Hover && box.Armed && !left) ? 1 : 0;
    box.Armed = (box.Hover && left) ? 1 : 0;
    DrawArrowEdges(box, box.Hover && left);
}

void PaintListItem(const DropBox &box, int i, bool highlighted) {
    const int h = ListLineHeight(box.ListHeight, box.Count);
    // List rows begin at the closed box's bottom edge, and the text is centred in the Width -
    // Height area, as the closed box's text is.
    const int top = box.Y + box.Height;
    PaintListLine(box.X + 1, box.X + box.Width - 1, top, h, i, top + h * i + h,
                  box.Width - box.Height, box.Items[static_cast<size_t>(i)],
                  highlighted ? ColDropSelText : ColDropText,
                  highlighted ? ColDropSelBack : ColDropBack);
}

} // namespace

void DropBoxRedrawText(const DropBox &box) {
    FillBox(I16(box.X + 1), I16(box.Y + 1), I16(box.X + box.Width - box.Height),
            I16(box.Y + box.Height - 1), ColDropBack);
    if (box.Selected >= Items(box)) return;
    const std::string &text = box.Items[box.Selected];
    const int w = box.Width - box.Height;
    // Characters are 6 pixels wide: with Width 60, Height 12 and three characters, the text starts
    // at X+2+(48-18-1)/2 = X+16, row Y+4.
    DrawText(I16(box.X + 2 + (w - 6 * static_cast<int>(text.size()) - 1) / 2),
             I16(box.Y + (box.Height - 6) / 2 + 1), ColDropText, text);
}

void DropBoxDraw(DropBox &box) {
    DrawSunkenEdges(box.X, box.Y, I16(box.X + box.Width), I16(box.Y + box.Height));
    DropBoxRedrawText(box);
    DrawArrowFace(box, false);
    DrawArrowEdges(box, false);
    // Resetting Armed means a press made before the box was drawn cannot turn into a click on
    // release.
    box.Armed = 0;
    box.ArrowClicked = 0;
    box.Changed = 0;
}

void DropBoxUpdate(DropBox &box) {
    PollArrow(box);
    if (box.ArrowClicked) DropBoxChoose(box);
}

void DropBoxChoose(DropBox &box) {
    const int x = box.X, w = box.Width, listTop = box.Y + box.Height;
    const int listBottom = listTop + box.ListHeight;
    DrawArrowFace(box, true);

    // The screen under the list.
    uint8_t *saved = nullptr;
    const int16_t sx1 = I16(x), sy1 = I16(listTop + 1), sx2 = I16(x + w), sy2 = I16(listBottom + 1);
    // The saved rectangle is Width+1 columns by ListHeight+1 rows (rows listTop+1..listBottom+1);
    // without a large enough free block nothing is saved, and closing fills that area with the
    // background colour.
    if (w >= 0 && box.ListHeight >= 0) {
        const uint32_t size = static_cast<uint32_t>(w + 1) * (box.ListHeight + 1);
        if (LargestFreeBlock() > size) {
            saved = new (std::nothrow) uint8_t[size];
            if (saved != nullptr) GetImage(sx1, sy1, sx2, sy2, saved);
        }
    }

    DrawRaisedEdges(I16(x), I16(listTop), I16(x + w), I16(listBottom));
    FillBox(I16(x + 1), I16(listTop + 1), I16(x + w - 1), I16(listBottom - 1), ColDropBack);
    for (int i = 0; i < Items(box); ++i)
        PaintListItem(box, i, false);

    // While the list is open the mouse may cross the whole 0..319 width; the caller's range is put
    // back at the end.
    const int16_t savedMinX = MouseState.MouseMinX, savedMaxX = MouseState.MouseMaxX;
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = 319;
    ShowCursor();
    int highlighted = -1;
    bool pressedOnArrow = false, pressedInList = false, chosen = false, escaped = false;
    int chosenLine = -1;
    // Cleared so that the click which opened the list does not close it at once.
    box.ArrowClicked = 0;

    while (true) {
        PollPlatform();
        Pointer.CursorX = MouseState.MouseX;
        Pointer.CursorY = MouseState.MouseY;
        const int cx = Pointer.CursorX, cy = Pointer.CursorY;
        const bool left = MouseState.MouseLeft != 0;
        if (cx != Pointer.DrawnCursorX || cy != Pointer.DrawnCursorY ||
            (Pointer.LastLeftButton != 0) != left) {
            HideCursor();
            PollArrow(box);
            // A press begun on the arrow stops the outside-press test below from closing the list
            // for as long as the button stays down.
            if (box.Hover && left) pressedOnArrow = true;
            if (!left) pressedOnArrow = false;
            if (x < cx && cx < x + w && listTop < cy && cy < listBottom) {
                // With ListHeight 50, Count 5 and the pointer 23 rows below listTop, line is 115 /
                // 50 = 2.
                const int line = ((cy - listTop) * box.Count) / box.ListHeight;
                // A release inside the list chooses a line only when the previous handled turn
                // already had the button down inside it.
                chosen = !left && pressedInList;
                if (chosen) chosenLine = line;
                pressedInList = left;
                if (line != highlighted && line < Items(box)) {
                    PaintListItem(box, line, true);
                    if (highlighted >= 0) PaintListItem(box, highlighted, false);
                    highlighted = line;
                }
            } else {
                if (highlighted >= 0) PaintListItem(box, highlighted, false);
                highlighted = -1;
                pressedInList = false;
            }
            Pointer.LastLeftButton = left ? 1 : 0;
            ShowCursor();
        }
        // Esc closes the list without a choice; other keys mean nothing here.
        if (KeyEventPending) {
            if (KeyPressed() && ReadKey() == KeyEscape) escaped = true;
            KeyEventPending = 0;
        }
        const bool outsideList = cx < x || cx > x + w || cy < listTop || cy > listBottom;
        if (box.ArrowClicked || chosen || escaped ||
            (left && outsideList && !OverArrow(box, cx, cy) && !pressedOnArrow))
            break;
    }

    HideCursor();
    if (saved != nullptr) {
        PutImage(sx1, sy1, sx2, sy2, saved);
        delete[] saved;
    } else {
        FillBox(sx1, sy1, sx2, sy2, ColBackground);
    }
    if (chosen && chosenLine >= 0 && chosenLine < Items(box)) {
        // Changed is 1 only when the chosen line differs from Selected; choosing the current line
        // again sets it to 0.
        box.Changed = chosenLine != box.Selected ? 1 : 0;
        box.Selected = static_cast<uint8_t>(chosenLine);
        DropBoxRedrawText(box);
    }
    DrawArrowFace(box, false);
    MouseState.MouseMinX = savedMinX;
    MouseState.MouseMaxX = savedMaxX;
}
