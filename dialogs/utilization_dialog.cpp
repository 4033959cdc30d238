/*
 * Shows how full the object, terrain and steel tables are. UtilizationDialog calls CountParts
 * before the loop because the rows are drawn from PartCounts. Each draw builds three UsageRow
 * records, each a progress bar with a count and its limit beside it, and the loop ends when OK is
 * clicked. DialogCancelled is cleared whenever the dialog ends.
 */
#include "dialogs/utilization_dialog.h"

#include <string>

#include "level/edit_ops.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/progress_bar.h"

namespace {

enum : uint8_t { Ok };

constexpr ControlEntry Table[] = {
    {.X = 68, .Y = 40, .Caption = "LEVEL UTILIZATION STATISTICS :"},
    {.X = 74, .Y = 52, .Caption = "INTERACTIVE OBJECTS :"},
    {.X = 74, .Y = 72, .Caption = "TERRAIN PIECES :"},
    {.X = 74, .Y = 91, .Caption = "STEEL AREAS :"},
    {.Id = Ok,
     .Kind = ControlKind::Button,
     .X = 135,
     .Y = 109,
     .Width = 50,
     .Height = 11,
     .Caption = "OK",
     .Keys = {KeyEscape, KeyEnter}},
};

// A bar and its count under a label of the table.
struct UsageRow {
    // Bar position and width in pixels; BarDone is the filled width.
    int16_t BarX, BarY, BarWidth;
    int16_t BarDone;
    int16_t CountX, CountY;
    int Count;
    // The count's digits, three for terrain because that count reaches 400.
    int CountDigits;
    // The text after the count, such as " / 32".
    const char *CountOf;
};

// The bar has a fixed height of 6 and no text of its own; the count is drawn beside it.
void DrawRow(const UsageRow &row) {
    const ProgressBar bar{.X = row.BarX,
                          .Y = row.BarY,
                          .Width = row.BarWidth,
                          .Height = 6,
                          .Done = row.BarDone,
                          .Text = ""};
    ProgressBarDraw(bar);
    DrawText(row.CountX, row.CountY, ColLabelText,
             IntToStr(row.Count, row.CountDigits) + row.CountOf);
}

int16_t BarDone(int value) {
    // Only narrows the value; the scaling to pixels is done at each call.
    return static_cast<int16_t>(value);
}

// Worked example: 20 objects fill 80 of the 129 pixels, 32 fill 128, and 400 terrain pieces fill
// 100 of the 101.
void DrawRows(const PartCountsRecord &c) {
    // Each bar pixel is one slot of 32, or four entries of 400.
    const UsageRow rows[] = {
        {.BarX = 74,
         .BarY = 60,
         .BarWidth = 129,
         .BarDone = BarDone(c.ObjectCount * 4),
         .CountX = 210,
         .CountY = 61,
         .Count = c.ObjectCount,
         .CountDigits = 2,
         .CountOf = " / 32"},
        {.BarX = 74,
         .BarY = 79,
         .BarWidth = 101,
         .BarDone = BarDone(c.TerrainCount / 4),
         .CountX = 204,
         .CountY = 80,
         .Count = c.TerrainCount,
         .CountDigits = 3,
         .CountOf = " /400"},
        {.BarX = 74,
         .BarY = 98,
         .BarWidth = 129,
         .BarDone = BarDone(c.SteelCount * 4),
         .CountX = 210,
         .CountY = 99,
         .Count = c.SteelCount,
         .CountDigits = 2,
         .CountOf = " / 32"},
    };
    for (const UsageRow &row : rows)
        DrawRow(row);
}

} // namespace

void UtilizationDialog() {
    CountParts();
    DialogControls c = MakeControls(Table);
    DialogLoop loop{.Panel = {60, 35, 200, 90, nullptr}};
    RunDialog(loop, {.Draw =
                         [&c] {
                             DrawControls(c);
                             DrawRows(PartCounts);
                         },
                     .Pass =
                         [&c](DialogLoop &l) {
                             UpdateControls(c, l.Key);
                             return c[Ok].Button.Clicked != 0;
                         }});
    // Cleared after the loop whether OK was clicked or reached through Esc or Enter.
    DialogState.DialogCancelled = 0;
}
