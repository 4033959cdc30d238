#pragma once
// Dialog pieces shared by the pack operations of the level files menu.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/level_pack.h"
#include "ui/control_table.h"
#include "ui/list_box.h"
#include "ui/progress_bar.h"

// The typed name between double quotes, as every message shows it.
std::string QuotedPackName(std::string_view name);

// The pack name dialog. False when cancelled or left empty.
bool AskPackName(std::string_view prompt, std::string &name);

// Reads and scans the named pack, showing "COULD NOT OPEN FILE" or the
// invalid-section message. True when the pack can be offered for a choice.
// A missing file gives false with `missing` set and no message when
// `missing` is not null.
bool ScanPack(std::string_view name, LevelPackRecord &pack, bool *missing = nullptr);

// The list of the load and remove operations. Returns the chosen line, or -1
// for CANCEL (or when the program must end). Enter clicks the action button,
// and so does Delete when deleteClicks is set.
int ChoosePackLevel(const LevelPackRecord &pack, const char *heading, const char *action,
                    bool deleteClicks);

// The row of a control table for the list of a pack's level lines at
// (50, y), one line per level.
constexpr ControlEntry PackListEntry(uint8_t id, int y, int levels) {
    return {.Id = id,
            .Kind = ControlKind::ListBox,
            .X = 50,
            .Y = static_cast<int16_t>(y),
            .Width = 220,
            .Height = static_cast<int16_t>(10 * levels + 1)};
}
// The pack's level lines in the list, the first selected (before drawing).
void FillPackList(ListBox &list, const LevelPackRecord &pack);
// KeyUp and KeyDown move the selection by one line within the list.
void MovePackListSelection(ListBox &list, uint8_t key);

// The 220 x 50 message of a file that could not be opened, created, replaced
// or deleted.
void ShowPackMessage(std::string_view first, std::string_view name);
// "LEVEL #k ... SEEMS TO BE INVALID."
void ShowInvalidLevelMessage(int k, std::string_view name);
// A level whose compressed form would not read back: nothing was written.
void ShowUnreadableSectionMessage(std::string_view name);

// Compresses the level in the editor and hands the section to `write`;
// reports every outcome but a codec failure (the failure screen has done
// that): the backup message, or failureMessage with the pack's name. True
// when written.
bool CompressAndWritePack(std::string_view name,
                          const std::function<PackWriteStatus(const std::vector<uint8_t> &)> &write,
                          const char *failureMessage);
// The level as a pack gets it: with the program's version mark.
LevelImageRecord StoredCopy();
// The named pack is the level's home.
bool IsHomePack(std::string_view name);

// The progress panel of a compression: CompressionProgress draws into it
// while it is open.
void OpenCompressionPanel();
void CloseCompressionPanel();
// The bar of the open progress panel, or null.
const ProgressBar *ActiveCompressionBar();
