/*
 * ProgressBarDraw frames the bar sunken and paints its inside through ProgressBarUpdate, which
 * repaints only the inside and so can run alone as Done changes.
 */
#include "ui/progress_bar.h"

#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/panel.h"

void ProgressBarDraw(const ProgressBar &bar) {
    DrawSunkenEdges(bar.X, bar.Y, I16(bar.X + bar.Width), I16(bar.Y + bar.Height));
    ProgressBarUpdate(bar);
}

void ProgressBarUpdate(const ProgressBar &bar) {
    // With Width 100 and Done 40 the groove covers X+41..X+99 and the completed part X+1..X+40.
    if (bar.Done < bar.Width - 1) {
        FillBox(I16(bar.X + bar.Done + 1), I16(bar.Y + 1), I16(bar.X + bar.Width - 1),
                I16(bar.Y + bar.Height - 1), ColBarGroove);
    }
    if (bar.Done > 0) {
        FillBox(I16(bar.X + 1), I16(bar.Y + 1), I16(bar.X + bar.Done), I16(bar.Y + bar.Height - 1),
                ColCompletedBar);
    }
    DrawCaption(bar.X, bar.Y, bar.Width, bar.Height, ColProgressText, bar.Text);
}
