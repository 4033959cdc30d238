#pragma once
// The play test (F5 on the editor screen): the level as it stands, played by
// the game's rules with a play panel of our own. The level record, the
// selection, the history and the recovery file are only read; on leaving, the
// inputs given are written to "dravoli.rep" in dravoli-play's script form.

constexpr const char *ReplayFileName = "dravoli.rep";

// Runs until Escape or F5 (or the BACK button). The caller has taken its
// cursor off the screen and redraws its whole screen afterwards.
void PlayLevel();
