// The three pack operations of the level files menu.
#include <array>
#include <cstring>

#include "dialogs/direct_file_dialogs.h"
#include "dialogs/level_files_menu.h"
#include "dialogs/pack_dialogs.h"
#include "dialogs/unsaved_changes.h"
#include "level/direct_files.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_home.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/list_box.h"
#include "ui/message_box.h"
#include "ui/numbers.h"

namespace {

// The title of line k without the spaces around it; one space when it is
// nothing but spaces.
std::string TrimmedTitle(const LevelPackRecord &pack, int k) {
    // Drops the first three characters of the line and then the spaces on both sides. For example,
    // a line ending in "  ROCK  " gives "ROCK". A title of nothing but spaces gives " ", so the
    // question still shows something between its quotes.
    std::string title = pack.Lines[k].substr(3);
    const size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos) return " ";
    const size_t last = title.find_last_not_of(' ');
    return title.substr(first, last - first + 1);
}

void StoreInNewPack(const std::string &name) {
    // A declined question returns without touching DialogCancelled, so the caller's value stands.
    // StoreLevelInPack sets it to 1 beforehand.
    if (!AskQuestion(45, 50, 230, 65,
                     "\rTHE LEVEL PACK CALLED\r\r" + QuotedPackName(name) +
                         "\r\rDOES NOT EXIST. SHOULD BE CREATED ?"))
        return;
    // CompressAndWritePack shows the backup message or "COULD NOT CREATE FILE" by itself, so only
    // success needs handling here.
    const bool written = CompressAndWritePack(
        name,
        [&](const std::vector<uint8_t> &section) {
            // Created only while the name is still free.
            return CreatePack(name, section);
        },
        "COULD NOT CREATE FILE");
    // A new pack holds this level alone, so the level's home becomes slot 0 of it. DialogCancelled
    // 0 tells the caller the store happened.
    if (written) {
        DialogState.DialogCancelled = 0;
        MarkLevelSaved(LevelImage);
        LevelStoredInPack(name, 0, StoredCopy());
    }
}

// One choice of the placement dialog; sets DialogCancelled 0 when the pack
// was rewritten.
void PlaceLevel(const std::string &name, const LevelPackRecord &pack, PackPlacement place, int s) {
    const int n = pack.Count;
    // Inserting after the last slot would put the level at s + 1, which is outside the pack, so it
    // is refused before any question.
    if (place == PackPlacement::InsertAfter && s == PackLevelSlots - 1) {
        ShowMessageBox(87, 50, 150, 50, "\rYOU CAN NOT SAVE YOUR\r\rLEVEL AFTER ENTRY #9 .");
        return;
    }
    // Only an insert into a full pack pushes its last level out. REPLACE keeps the count, so it is
    // never asked.
    if (place != PackPlacement::Replace && n == PackLevelSlots &&
        !AskQuestion(45, 50, 229, 60,
                     "\rYOU INSERT A LEVEL IN FULLY USED\r\rLEVEL PACK. THIS MEANS LEVEL #9 "
                     "WILL\r\rBE LOST. IS IT ALLRIGHT ?"))
        return;
    const bool written = CompressAndWritePack(
        name,
        [&](const std::vector<uint8_t> &section) {
            // RewritePack gets the pack's bytes as they were scanned together with the new
            // contents, which hold the compressed section at slot s.
            return RewritePack(name, pack.Bytes, PackWithLevel(pack, place, s, section));
        },
        "COULD NOT REPLACE FILE");
    if (written) {
        DialogState.DialogCancelled = 0;
        MarkLevelSaved(LevelImage);
        // The level's new home slot. For example, with s = 2, INSERT AFTER puts it at slot 3,
        // while INSERT BEFORE and REPLACE put it at slot 2.
        LevelStoredInPack(name, place == PackPlacement::InsertAfter ? s + 1 : s, StoredCopy());
    }
}

enum : uint8_t { Before, Replace, After, PlaceCancel, PlaceList };

// Each button answers its capital letter and the lower-case one: 'B' - 'A' + 'a' gives 'b'.
constexpr ControlEntry PlaceButton(uint8_t id, int x, int y, int width, const char *caption,
                                   uint8_t key) {
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = static_cast<int16_t>(x),
            .Y = static_cast<int16_t>(y),
            .Width = static_cast<int16_t>(width),
            .Height = 12,
            .Caption = caption,
            .Keys = {key, static_cast<uint8_t>(key - 'A' + 'a')}};
}

// The placement dialog, placed by the pack's level count.
std::array<ControlEntry, 6> PlacementTable(int levels) {
    // Centres the panel by the level count. With 3 levels, y0 = 35, the list sits at 55 and is 31
    // high, the placement buttons are on row 92 and CANCEL is at 109.
    const int y0 = (100 - 10 * levels) / 2;
    const int row = y0 + 10 * levels + 27;
    return {{
        {.X = 50, .Y = I16(y0 + 7), .Caption = "CHOOSE BY TITLE PLACE TO SAVE IN :"},
        PlaceButton(Before, 47, row, 85, "INSERT BEFORE", 'B'),
        PlaceButton(Replace, 135, row, 50, "REPLACE", 'R'),
        PlaceButton(After, 188, row, 85, "INSERT AFTER", 'A'),
        {.Id = PlaceCancel,
         .Kind = ControlKind::Button,
         .X = 135,
         .Y = I16(y0 + 10 * levels + 44),
         .Width = 50,
         .Height = 12,
         .Caption = "CANCEL",
         .Keys = {KeyEscape}},
        PackListEntry(PlaceList, y0 + 20, levels),
    }};
}

void DrawPlacement(DialogControls &c, const std::string &name) {
    DrawControls(c);
    // The level's own place when this pack is its home: one click must not
    // mean the first level of the game.
    ListBox &list = c[PlaceList].List;
    // The slot is checked against the list's count so a home slot beyond this pack's lines is
    // never selected.
    if (IsHomePack(name) && LevelHome.Slot < list.Count) {
        list.Selected = static_cast<int8_t>(LevelHome.Slot);
        ListBoxRedraw(list);
    }
}

// One handled pass; true when a placement was done or CANCEL clicked.
bool PlacementPass(DialogControls &c, const std::string &name, const LevelPackRecord &pack,
                   uint8_t key) {
    // Keys move the list's selection before it is read, so an arrow press and a click in the same
    // pass act on the new line.
    UpdateControls(c, key);
    MovePackListSelection(c[PlaceList].List, key);
    const int8_t selected = c[PlaceList].List.Selected;
    // With no line selected, slot 0 is used.
    const int s = selected < 0 ? 0 : selected;
    Button &before = c[Before].Button, &replace = c[Replace].Button, &after = c[After].Button;
    const bool cancel = c[PlaceCancel].Button.Clicked != 0;
    // Before and Replace run only while DialogCancelled is still 1. That value means no placement
    // earlier in this pass has written, so at most one write succeeds per pass. CANCEL in the same
    // pass blocks all three.
    if (after.Clicked && !cancel) PlaceLevel(name, pack, PackPlacement::InsertAfter, s);
    if (before.Clicked && !cancel && DialogState.DialogCancelled == 1)
        PlaceLevel(name, pack, PackPlacement::InsertBefore, s);
    if (replace.Clicked && !cancel && DialogState.DialogCancelled == 1)
        PlaceLevel(name, pack, PackPlacement::Replace, s);
    // Clicks are cleared so a button is not acted on again in the next pass.
    before.Clicked = replace.Clicked = after.Clicked = 0;
    // The loop ends on CANCEL or after a successful write. A declined or failed placement leaves
    // the dialog open for another try.
    return cancel || DialogState.DialogCancelled != 1;
}

void PlacementDialog(const std::string &name, const LevelPackRecord &pack) {
    const int n = pack.Count;
    const auto table = PlacementTable(n);
    DialogControls c = MakeControls(table);
    FillPackList(c[PlaceList].List, pack);
    // The panel is 10 * n + 62 high at the same top as the table. For n = 3, it is at y 35 and 92
    // high.
    DialogLoop loop{.Panel = {40, I16((100 - 10 * n) / 2), 240, I16(10 * n + 62), nullptr}};
    RunDialog(loop, {.Draw = [&] { DrawPlacement(c, name); },
                     .Pass = [&](DialogLoop &l) { return PlacementPass(c, name, pack, l.Key); }});
    if (c[PlaceCancel].Button.Clicked) DialogState.DialogCancelled = 1;
}

} // namespace

// Both flags start as "nothing loaded", so every early return below reports a cancel.
void LoadLevelFromPack() {
    DialogState.DialogCancelled = 1;
    EditorState.LevelLoaded = 0;
    std::string name;
    bool available = false;
    // When TakeGivenPack supplies the name, the name dialog is skipped. Its `available` value then
    // decides whether to go on at all.
    if (TakeGivenPack(name, available)) {
        if (!available) return;
    } else if (!AskPackName("PLEASE ENTER PACK NAME TO ANALYSE:", name)) {
        return;
    }
    LevelPackRecord pack{};
    if (!ScanPack(name, pack)) return;
    const int s = ChoosePackLevel(pack, "CHOOSE BY TITLE THE LEVEL TO LOAD :", "LOAD", false);
    // Reset after the choice list so the returns below still report a cancel.
    DialogState.DialogCancelled = 1;
    if (s < 0) return;

    LevelImageRecord level{};
    switch (ReadPackLevel(name, s, level)) {
    case PackLevelStatus::Done:
        break;
    case PackLevelStatus::Unreadable:
        // A pack that went away since the scan.
        ShowPackMessage("COULD NOT OPEN FILE", name);
        return;
    case PackLevelStatus::Damaged: // it has had the failure screen
        return;
    case PackLevelStatus::NotALevel:
        ShowInvalidLevelMessage(s, name);
        return;
    }
    // Unsaved changes are asked about only once the level has been read, so a failed read never
    // discards the editor's level.
    if (!ConfirmLoseUnsavedChanges()) return;
    LevelImage = level;
    SetPackHome(name, s, level);
    DialogState.DialogCancelled = 0;
    EditorState.LevelLoaded = 1;
}

void StoreLevelInPack() {
    DialogState.DialogCancelled = 1;
    std::string name;
    if (!AskPackName("PLEASE ENTER PACK NAME TO SAVE IN:", name)) return;
    LevelPackRecord pack{};
    bool missing = false;
    // Only a missing file leads to the offer of a new pack. Every other scan failure has already
    // shown its message.
    if (!ScanPack(name, pack, &missing)) {
        if (missing) StoreInNewPack(name);
        return;
    }
    PlacementDialog(name, pack);
}

void RemoveLevelFromPack() {
    DialogState.DialogCancelled = 1;
    std::string name;
    if (!AskPackName("PLEASE ENTER PACK NAME TO ADJUST:", name)) return;
    LevelPackRecord pack{};
    if (!ScanPack(name, pack)) return;
    const int s = ChoosePackLevel(pack, "CHOOSE BY TITLE LEVEL TO REMOVE :", "REMOVE", true);
    DialogState.DialogCancelled = 1;
    if (s < 0) return;
    // Taken before the pack is changed, for LevelRemovedFromPack.
    const bool home = IsHomePack(name);
    // Removing the only level deletes the whole pack file instead of rewriting it.
    if (pack.Count == 1) {
        if (!AskQuestion(60, 50, 200, 63,
                         "\rARE YOU SURE YOU WANT TO\r\rREMOVE THE LAST LEVEL AND SO\r\rDELETE "
                         "WHOLE LEVEL PACK FILE ?"))
            return;
        // Only the pack that was listed is deleted.
        std::vector<uint8_t> now;
        // The file is read again and compared with the scanned bytes. A pack changed or gone since
        // the listing is not deleted and gets the "COULD NOT DELETE FILE" message.
        bool deleted = ReadPackFile(name, now) == PackReadStatus::Done && now == pack.Bytes;
        // The backup is made before the delete, and a failed backup stops here with its own
        // message.
        if (deleted && !BackUpFileOnce(name)) {
            ShowBackupMessage(name);
            return;
        }
        if (deleted) {
            FileDelete(name);
            // The delete counts as done only when FileError is 0 and FileResult is not FileFailed.
            deleted = FileError == 0 && FileResult != FileFailed;
        }
        if (!deleted) {
            ShowPackMessage("COULD NOT DELETE FILE", name);
            return;
        }
        DialogState.DialogCancelled = 0;
        // true: the pack file no longer exists.
        LevelRemovedFromPack(home, s, true);
        return;
    }
    // The question shows the list index s as it is, together with the line's trimmed title.
    if (!AskQuestion(50, 45, 220, 75,
                     "\rARE YOU SURE YOU WANT TO\r\rREMOVE LEVEL #" + IntToStr(s, 1) + "\r\r\"" +
                         TrimmedTitle(pack, s) + "\"\r\rFROM THE LEVEL PACK ?"))
        return;
    // A failed backup and a failed rewrite give different messages. Only Done counts as removed.
    const PackWriteStatus written = RewritePack(name, pack.Bytes, PackWithoutLevel(pack, s));
    if (written == PackWriteStatus::BackupFailed) {
        ShowBackupMessage(name);
        return;
    }
    if (written != PackWriteStatus::Done) {
        ShowPackMessage("COULD NOT REPLACE FILE", name);
        return;
    }
    DialogState.DialogCancelled = 0;
    LevelRemovedFromPack(home, s, false);
}
