/*
 * Provides the shared helpers of the level pack operations. These are notices that quote a pack
 * name, reading and scanning a pack file, a list dialog for choosing one of its levels, and
 * compressing the level to hand to a caller-supplied writer. The compression progress panel lives
 * in the file-level Progress record. OpenCompressionPanel draws it, CompressionProgress advances
 * it only while it is open, and CloseCompressionPanel removes it.
 */
#include "dialogs/pack_dialogs.h"

#include <array>

#include "codec/codec.h"
#include "dialogs/direct_file_dialogs.h"
#include "dialogs/level_files_menu.h"
#include "level/direct_files.h"
#include "level/level_home.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "platform/whole_file.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/list_box.h"
#include "ui/message_box.h"
#include "ui/numbers.h"
#include "ui/panel.h"

namespace {

// The single progress panel. Open guards both the updates and the closing.
struct CompressionPanelRecord {
    bool Open;
    Panel Frame;
    ProgressBar Bar;
};
// Starts closed, so progress calls before OpenCompressionPanel do nothing.
CompressionPanelRecord Progress{};

} // namespace

// Example: LEVELS.DAT becomes "LEVELS.DAT", quotes included.
std::string QuotedPackName(std::string_view name) {
    std::string q = "\"";
    q += name;
    q += '"';
    return q;
}

// A leading \r and a \r\r put the text and the quoted name on separate lines of the box.
void ShowPackMessage(std::string_view first, std::string_view name) {
    std::string text = "\r";
    text += first;
    text += "\r\r";
    text += QuotedPackName(name);
    ShowMessageBox(50, 50, 220, 50, text);
}

void ShowInvalidLevelMessage(int k, std::string_view name) {
    ShowMessageBox(50, 50, 220, 75,
                   "\rLEVEL #" + IntToStr(k, 1) + " IN LEVEL PACK NAMED\r\r" +
                       QuotedPackName(name) +
                       "\r\rSEEMS TO BE INVALID.\r\rDRAVOLI WILL NOT CONTINUE.");
}

void ShowUnreadableSectionMessage(std::string_view name) {
    ShowMessageBox(50, 50, 220, 75,
                   "\rTHIS LEVEL DOES NOT COMPRESS SO\r\rTHAT IT CAN BE READ BACK. PACK\r\r" +
                       QuotedPackName(name) + "\r\rWAS NOT CHANGED.");
}

bool AskPackName(std::string_view prompt, std::string &name) {
    return AskFileName(prompt, name);
}

// Returns true only when the file was read, scanned, and found neither invalid nor damaged.
bool ScanPack(std::string_view name, LevelPackRecord &pack, bool *missing) {
    if (missing != nullptr) *missing = false;
    switch (ReadPackFile(name, pack.Bytes)) {
    case PackReadStatus::Missing:
        // A caller that passes missing gets a silent false with *missing set. Without it, a
        // missing file shows the open failure like any other.
        if (missing != nullptr) {
            *missing = true;
            return false;
        }
        ShowPackMessage("COULD NOT OPEN FILE", name);
        return false;
    case PackReadStatus::OpenFailed:
    case PackReadStatus::NotAFile:
        // There but not readable as a file: never taken for a missing pack.
        ShowPackMessage("COULD NOT OPEN FILE", name);
        return false;
    case PackReadStatus::TooLarge:
        ShowMessageBox(50, 50, 220, 75,
                       "\rTHE FILE NAMED\r\r" + QuotedPackName(name) +
                           "\r\rIS TOO LARGE FOR A LEVEL PACK.\r\rDRAVOLI WILL NOT CONTINUE.");
        return false;
    case PackReadStatus::Done:
        ScanPackBytes(name, pack);
        break;
    }
    // Set by ScanPackBytes. The notice names the level it flagged.
    if (pack.Invalid) {
        ShowInvalidLevelMessage(pack.InvalidLevel, name);
        return false;
    }
    // Damaged: the decoder refused a section, and the failure screen has run.
    return !pack.Damaged;
}

namespace {

enum : uint8_t { ChoiceCancel, ChoiceAction, ChoiceList };

// The list dialog of the load and remove operations, placed by the pack's
// level count.
std::array<ControlEntry, 4> ChoiceTable(int levels, const char *heading, const char *action,
                                        bool deleteClicks) {
    // Centres the dialog on the level count. With 5 levels, y0 = (115 - 50) / 2 = 32 and the
    // button row is 32 + 50 + 27 = 109.
    const int y0 = (115 - 10 * levels) / 2;
    const int16_t row = I16(y0 + 10 * levels + 27);
    return {{
        {.X = 50, .Y = I16(y0 + 7), .Caption = heading},
        {.Id = ChoiceCancel,
         .Kind = ControlKind::Button,
         .X = 164,
         .Y = row,
         .Width = 46,
         .Height = 12,
         .Caption = "CANCEL",
         .Keys = {KeyEscape}},
        {.Id = ChoiceAction,
         .Kind = ControlKind::Button,
         .X = 109,
         .Y = row,
         .Width = 46,
         .Height = 12,
         .Caption = action,
         .Keys = {KeyEnter, deleteClicks ? KeyDelete : uint8_t{0}}},
        PackListEntry(ChoiceList, y0 + 20, levels),
    }};
}

// The arrow keys move the list selection after the controls have taken the key.
bool ChoicePass(DialogControls &c, uint8_t key) {
    UpdateControls(c, key);
    MovePackListSelection(c[ChoiceList].List, key);
    return c[ChoiceCancel].Button.Clicked || c[ChoiceAction].Button.Clicked;
}

} // namespace

int ChoosePackLevel(const LevelPackRecord &pack, const char *heading, const char *action,
                    bool deleteClicks) {
    const int n = pack.Count;
    const auto table = ChoiceTable(n, heading, action, deleteClicks);
    DialogControls c = MakeControls(table);
    FillPackList(c[ChoiceList].List, pack);
    DialogLoop loop{.Panel = {42, I16((115 - 10 * n) / 2), 235, I16(10 * n + 45), nullptr}};
    RunDialog(loop, {.Draw = [&c] { DrawControls(c); },
                     .Pass = [&c](DialogLoop &l) { return ChoicePass(c, l.Key); }});
    // Any end other than a click on the action button counts as a cancel (-1). A list with no
    // selection gives level 0.
    if (c[ChoiceCancel].Button.Clicked || !c[ChoiceAction].Button.Clicked) return -1;
    const ListBox &list = c[ChoiceList].List;
    return list.Selected < 0 ? 0 : list.Selected;
}

// The panel stays open through both compression and the write, and it is closed before any notice.
// The writer is called only when compression is Done. Statuses other than Done and Unreadable show
// no notice here. The result is true only when both steps are Done.
bool CompressAndWritePack(std::string_view name,
                          const std::function<PackWriteStatus(const std::vector<uint8_t> &)> &write,
                          const char *failureMessage) {
    std::vector<uint8_t> section;
    OpenCompressionPanel();
    const PackCompressStatus status = CompressLevelForPack(LevelImage, name, section);
    PackWriteStatus written = PackWriteStatus::Failed;
    if (status == PackCompressStatus::Done) written = write(section);
    CloseCompressionPanel();
    if (status == PackCompressStatus::Unreadable)
        ShowUnreadableSectionMessage(name);
    else if (status == PackCompressStatus::Done && written == PackWriteStatus::BackupFailed)
        ShowBackupMessage(name);
    else if (status == PackCompressStatus::Done && written != PackWriteStatus::Done)
        ShowPackMessage(failureMessage, name);
    return status == PackCompressStatus::Done && written == PackWriteStatus::Done;
}

// Returns a copy of the level with the version mark set, leaving LevelImage itself unchanged.
LevelImageRecord StoredCopy() {
    LevelImageRecord copy = LevelImage;
    SetLevelWord(copy, OffsetVersionMark, ProgramVersion);
    return copy;
}

bool IsHomePack(std::string_view name) {
    return LevelHome.Kind == LevelHomeKind::Pack && SameFile(name, LevelHome.Name);
}

// The bar starts empty at "00%". PresentIfChanged puts the panel on screen before any compression
// work begins.
void OpenCompressionPanel() {
    Progress.Frame = {85, 70, 149, 34, nullptr};
    PanelOpen(Progress.Frame);
    DrawText(95, 77, ColLabelText, "COMPRESSION PROGRESS :");
    Progress.Bar =
        ProgressBar{.X = 95, .Y = 88, .Width = 129, .Height = 10, .Done = 0, .Text = "00%"};
    ProgressBarDraw(Progress.Bar);
    Progress.Open = true;
    PresentIfChanged();
}

// Closing twice, or closing without opening, does nothing.
void CloseCompressionPanel() {
    if (!Progress.Open) return;
    Progress.Open = false;
    PanelClose(Progress.Frame);
}

const ProgressBar *ActiveCompressionBar() {
    return Progress.Open ? &Progress.Bar : nullptr;
}

void CompressionProgress() {
    if (!Progress.Open) return;
    // The bar grows one pixel per 16 encoded bytes, capped at Width - 1 = 128. For example, DecPnt
    // 1000 gives a bar of 62.
    const uint32_t done = CodecState.DecPnt;
    int16_t bar = I16(done / 16);
    if (bar > Progress.Bar.Width - 1) bar = I16(Progress.Bar.Width - 1);
    const uint32_t percent = done * 100 / LevelImageBytes;
    // The percent is padded to two digits, so 5 becomes "05%".
    std::string text = (percent < 10 ? "0" : "") + std::to_string(percent) + "%";
    // Redrawn and shown only when the bar or its text changed.
    if (bar == Progress.Bar.Done && text == Progress.Bar.Text) return;
    Progress.Bar.Done = bar;
    Progress.Bar.Text = std::move(text);
    ProgressBarUpdate(Progress.Bar);
    // Nothing polls while the encoder runs: show the bar as it grows.
    PresentIfChanged();
}

// Copies one line per level and selects the first.
void FillPackList(ListBox &list, const LevelPackRecord &pack) {
    list.Count = pack.Count;
    for (int k = 0; k < pack.Count; ++k)
        list.Items[k] = pack.Lines[k];
    list.Selected = 0;
}

// Up and Down stop at the ends of the list. A redraw happens only when the selection moves.
void MovePackListSelection(ListBox &list, uint8_t key) {
    if (key == KeyUp && list.Selected > 0) {
        --list.Selected;
        ListBoxRedraw(list);
    } else if (key == KeyDown && list.Selected < list.Count - 1) {
        ++list.Selected;
        ListBoxRedraw(list);
    }
}
