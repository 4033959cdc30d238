#include "dialogs/utilization_dialog.h"

#include <string>

#include "level/edit_ops.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/progress_bar.h"

namespace {

// Plain numbers only: the bar and the count text are made while drawing, so
// the table holds nothing that needs destroying.
struct UsageRow {
    int16_t LabelX, LabelY;
    const char *Label;
    int16_t BarX, BarY, BarWidth;
    int16_t BarDone;
    int16_t CountX, CountY;
    int Count;
    int CountDigits;
    const char *CountOf;
};

void DrawRow(const UsageRow &row) {
    DrawText(row.LabelX, row.LabelY, ColLabelText, row.Label);
    const ProgressBar bar{row.BarX, row.BarY, row.BarWidth, 6, row.BarDone, ""};
    ProgressBarDraw(bar);
    DrawText(row.CountX, row.CountY, ColLabelText,
             IntToStr(row.Count, row.CountDigits) + row.CountOf);
}

int16_t BarDone(int value) {
    return static_cast<int16_t>(value);
}

} // namespace

void UtilizationDialog() {
    DialogLoop loop{};
    loop.Panel = {60, 35, 200, 90, nullptr};
    DialogLoopOpen(loop);
    DrawText(68, 40, ColLabelText, "LEVEL UTILIZATION STATISTICS :");
    CountParts();
    const PartCountsRecord &c = PartCounts;
    // Each bar pixel is one slot of 32, or four entries of 400.
    const UsageRow rows[] = {
        {74, 52, "INTERACTIVE OBJECTS :", 74, 60, 129, BarDone(c.ObjectCount * 4), 210, 61,
         c.ObjectCount, 2, " / 32"},
        {74, 72, "TERRAIN PIECES :", 74, 79, 101, BarDone(c.TerrainCount / 4), 204, 80,
         c.TerrainCount, 3, " /400"},
        {74, 91, "STEEL AREAS :", 74, 98, 129, BarDone(c.SteelCount * 4), 210, 99, c.SteelCount, 2,
         " / 32"},
    };
    for (const UsageRow &row : rows)
        DrawRow(row);
    Button ok{135, 109, 50, 11, "OK", 0, 0, 0, 0, 0};
    ButtonInit(ok);
    DialogLoopStart(loop);
    RunDialogPasses(loop, [&](DialogLoop &l) {
        ButtonUpdate(ok);
        if (l.Key == KeyEscape || l.Key == KeyEnter) ok.Clicked = 1;
        return ok.Clicked != 0;
    });
    DialogLoopClose(loop);
    DialogState.DialogCancelled = 0;
}
