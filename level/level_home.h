#pragma once
// Where the level in the editor lives: the pack and slot it was loaded from
// or last stored at, or the level file it was loaded from or saved as. Ctrl+S
// writes it back there and the window title names it. A new, cleared or
// recovered level has none. Nothing here reads or writes files.
#include <cstdint>
#include <string>
#include <string_view>

#include "level/level_image.h"

enum class LevelHomeKind : uint8_t { None, Pack, File };

struct LevelHomeRecord {
    LevelHomeKind Kind;
    std::string Name;      // as the user typed it
    int Slot;              // the level's number in the pack
    LevelImageRecord Held; // what the pack held at Slot when it was read or written
    std::string Note;      // the line the editor shows after a save; it takes it
};
extern LevelHomeRecord LevelHome;

// Loaded from level `slot` of a pack, which held `held` there.
void SetPackHome(std::string_view name, int slot, const LevelImageRecord &held);
// Loaded from a level file.
void SetFileHome(std::string_view name);
// Stored as level `slot` of a pack (`stored` is the copy written, version
// mark included), or saved as a level file: the home, and the note.
void LevelStoredInPack(std::string_view name, int slot, const LevelImageRecord &stored);
void LevelSavedDirectly(std::string_view name);
void ForgetLevelHome();
// Level `slot` of the named pack was removed: a home after it moves up one,
// the home itself is gone. `packGone`: the whole pack was deleted.
void LevelRemovedFromPack(bool samePack, int slot, bool packGone);

// "LEVEL000.DAT #3", the file's name, or "" without a home; printable ASCII.
std::string LevelHomeText();

// The home follows undo and redo: each step of the level's history keeps the
// home its image had, so that undoing past a load, a clear or a recovery
// brings back the home of the level that comes back, and Ctrl+S never writes
// a level into another level's place. The editor calls these beside the
// history's own operations.
void HomeHistoryReset();
// After a pass: `stepTaken` when the history took the level as a new step.
void HomeHistoryAfterStep(bool stepTaken);
// After a successful undo or redo of the history.
void HomeHistoryUndone();
void HomeHistoryRedone();
