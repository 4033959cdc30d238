/*
 * Writes the level back to its home, which is a pack slot or a file. For a pack, the pack is
 * scanned again and the slot's present level is compared with the copy held from the last read or
 * write. A level that differs, or is gone, is replaced only after asking. The pack is then
 * rewritten and the new home recorded. SaveLevelToHome sets DialogCancelled to 1 first, so any
 * early return reads as cancelled.
 */
#include "dialogs/save_to_home.h"

#include <string>
#include <vector>

#include "dialogs/direct_file_dialogs.h"
#include "dialogs/pack_dialogs.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "pack/level_pack.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

void StoreInHomePack() {
    const std::string name = LevelHome.Name;
    const int slot = LevelHome.Slot;
    LevelPackRecord pack{};
    if (!ScanPack(name, pack)) return;
    // A slot at or beyond the pack's present Count is no longer in the pack; it then counts as
    // changed, so the question is asked.
    const bool inPack = slot < pack.Count;
    LevelImageRecord there{};
    // The scan read this section: one that does not decode now has had the
    // failure screen.
    if (inPack && !DecodePackLevel(name, pack, slot, there)) return;
    const bool unchanged = inPack && SameLevelImage(there, LevelHome.Held);
    if (!unchanged &&
        !AskQuestion(50, 45, 220, 75,
                     "\rLEVEL #" + IntToStr(slot, 1) + " OF\r\r" + QuotedPackName(name) +
                         "\r\rHAS CHANGED SINCE DRAVOLI READ IT.\r\rREPLACE IT ANYWAY ?"))
        return;
    // A pack that has fewer levels now gets the level after its last one.
    const bool replace = inPack;
    const PackPlacement place = replace ? PackPlacement::Replace : PackPlacement::InsertAfter;
    // Slot 7 in a pack now holding 5 levels inserts after index 4, and the level is recorded as
    // slot 5 (s + 1).
    const int s = replace ? slot : pack.Count - 1;
    const bool written = CompressAndWritePack(
        name,
        [&](const std::vector<uint8_t> &section) {
            return RewritePack(name, pack.Bytes, PackWithLevel(pack, place, s, section));
        },
        "COULD NOT REPLACE FILE");
    if (!written) return;
    // Only a completed write clears the cancel flag and marks the level saved.
    DialogState.DialogCancelled = 0;
    MarkLevelSaved(LevelImage);
    LevelStoredInPack(name, replace ? s : s + 1, StoredCopy());
}

} // namespace

bool SaveLevelToHome() {
    DialogState.DialogCancelled = 1;
    switch (LevelHome.Kind) {
    case LevelHomeKind::Pack:
        StoreInHomePack();
        break;
    case LevelHomeKind::File:
        WriteLevelDirectly(std::string(LevelHome.Name), true);
        break;
    case LevelHomeKind::None:
        // No home: nothing is shown and no refresh is asked for.
        return false;
    }
    DialogState.ScreenRefreshRequest = 1;
    return true;
}
