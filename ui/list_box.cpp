/*
 * Draws a list box and changes its selection. ListBoxUpdate, called on each pass, maps the
 * pointer's row to a line while the left button is down, repaints only the new and old lines and
 * sets Changed for the dialog.
 */
#include "ui/list_box.h"

#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/list_lines.h"
#include "ui/panel.h"
#include "ui/pointer.h"

namespace {

int Lines(const ListBox &box) {
    return box.Count < ListMaxItems ? box.Count : ListMaxItems;
}

void PaintLine(const ListBox &box, int i, bool selected) {
    const int h = ListLineHeight(box.Height, box.Count);
    int bottom = box.Y + h * i + h;
    // A one-line list keeps its frame's bottom row.
    if (selected && box.Count == 1) bottom = box.Y + h - 1;
    PaintListLine(box.X + 1, box.X + box.Width - 1, box.Y, h, i, bottom, box.Width,
                  box.Items[static_cast<size_t>(i)], selected ? ColListSelText : ColListText,
                  selected ? ColListSelBack : ColListBack);
}

void PaintLines(const ListBox &box) {
    for (int i = 0; i < Lines(box); ++i)
        PaintLine(box, i, i == box.Selected);
}

} // namespace

void ListBoxDraw(ListBox &box) {
    DrawSunkenEdges(box.X, box.Y, static_cast<int16_t>(box.X + box.Width),
                    static_cast<int16_t>(box.Y + box.Height));
    PaintLines(box);
    box.Changed = 0;
}

void ListBoxRedraw(const ListBox &box) {
    FillBox(static_cast<int16_t>(box.X + 1), static_cast<int16_t>(box.Y + 1),
            static_cast<int16_t>(box.X + box.Width - 1),
            static_cast<int16_t>(box.Y + box.Height - 1), ColListBack);
    PaintLines(box);
}

void ListBoxUpdate(ListBox &box) {
    const int x = Pointer.CursorX, y = Pointer.CursorY;
    if (!MouseState.MouseLeft) return;
    if (!(box.X < x && x < box.X + box.Width && box.Y < y && y < box.Y + box.Height)) return;
    const int line = ((y - box.Y) * box.Count) / box.Height;
    if (line == box.Selected || line >= Lines(box)) return;
    PaintLine(box, line, true);
    // A Selected of -1 leaves no old line to repaint.
    if (box.Selected >= 0 && box.Selected < Lines(box)) PaintLine(box, box.Selected, false);
    box.Selected = static_cast<int8_t>(line);
    box.Changed = 1;
}
