#pragma once
// The level's history: snapshots of the whole 2048-byte image for undo and
// redo, and the image as it was last loaded or saved, which tells whether
// there is work that would be lost. Nothing here draws.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_image.h"

// Undo steps kept; the oldest go first.
constexpr int HistoryStepsKept = 1000;

struct LevelHistoryRecord {
    bool Started;                       // false until the editor starts one
    std::deque<LevelImageRecord> Undo;  // images before the current one, oldest first
    std::vector<LevelImageRecord> Redo; // images undone, the next one last
    LevelImageRecord Current;           // the image after the last step
    LevelImageRecord Saved;             // as last loaded, stored or saved directly
};
extern LevelHistoryRecord LevelHistory;

// A new history of `image`, which counts as saved.
void HistoryReset(const LevelImageRecord &image);
// Takes `image` as a step when it differs from the current one: the current
// one becomes undoable and the redo steps are dropped. True for a new step.
bool HistoryRecordStep(const LevelImageRecord &image);
// Puts the previous (next) image into `image`; false, with `image` untouched,
// at the end of the stack.
bool HistoryUndo(LevelImageRecord &image);
bool HistoryRedo(LevelImageRecord &image);

// The image was loaded, stored in a pack or saved directly.
void MarkLevelSaved(const LevelImageRecord &image);
// LevelImage differs from the saved image (never before a history started).
bool LevelHasUnsavedChanges();

// The window title: "Dravoli - TITLE", the level's title trimmed (unprintable
// bytes as '?'), then " - " and the level's home when it has one, with " *"
// while there are unsaved changes; no title part for a title of spaces.
// Plain ASCII: a window system in the C locale takes nothing else.
std::string LevelWindowTitle(const LevelImageRecord &image, bool unsaved,
                             std::string_view home = {});
