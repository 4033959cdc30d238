/*
 * Runs the dialog that edits the level's eight skill counts. EditSkills reads the picture block
 * from the data file and fills each two-digit count box from the level image. It then runs the
 * dialog loop: each pass polls the controls and shows the hovered skill's name, and after each
 * turn a clicked skill button hands its count box to TextBoxReadNumber. Only CONFIRM writes the
 * boxes back into the level, so CANCEL leaves it untouched. When the pictures cannot be read, the
 * buttons show two letters instead.
 */
#include "dialogs/skills.h"

#include <array>
#include <vector>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "platform/data_file_layout.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

// The block is filled with this value before reading and again after a failed read.
constexpr uint8_t Transparent = 255;

constexpr int16_t TitleX = 56;
constexpr int16_t TitleY = 56;
constexpr int16_t NameX = 212;
constexpr const char *Title = "PRESS BUTTON TO EDIT # OF ...";
// As long as each name, so drawing it opaque wipes the last name shown.
constexpr const char *NoName = "...     ";
// Longer than the title, so drawing it opaque covers the whole title line.
constexpr const char *EditHint = " ENTER=ACCEPT , ESC=CANCEL :      ";

struct Skill {
    int16_t ButtonX;
    int16_t PictureX; // top-left corner of the picture
    int16_t PictureY;
    const char *Letters; // drawn at (ButtonX + 5, 84) when the pictures are missing
    const char *Name;
};

// In the level's order (bytes 8..23), which is also the order of keys 1..8.
constexpr Skill Skills[] = {
    {58, 62, 80, "CM", "CLIMBERS"},   {84, 88, 80, "FT", "FLOATERS"},
    {110, 113, 79, "BM", "BOMBERS "}, {136, 140, 80, "BK", "BLOCKERS"},
    {162, 166, 80, "BD", "BUILDERS"}, {188, 192, 80, "BS", "BASHERS "},
    {214, 218, 80, "MN", "MINERS  "}, {240, 244, 80, "DG", "DIGGERS "},
};
// Ties the table's length to SkillCount, which sizes the control table and every loop here.
static_assert(sizeof Skills / sizeof Skills[0] == SkillCount);

} // namespace

bool ReadSkillPictures(std::vector<uint8_t> &block) {
    block.assign(SkillPictureBlockBytes, Transparent);
    FileOpen(DataFileName, 0);
    // FileResult holds either the failure code or, on success, the handle.
    if (FileResult == FileFailed) return false;
    const uint16_t handle = FileResult;
    FileSeek(handle, SkillPicturesOffset, 0);
    bool read = FileResult != FileFailed;
    if (read) {
        FileRead(handle, SkillPictureBlockBytes, block.data());
        // Anything short of the whole block counts as a failed read.
        read = FileResult == SkillPictureBlockBytes;
    }
    FileClose(handle);
    // Refilled so a partial read leaves no half-loaded pictures.
    if (!read) block.assign(SkillPictureBlockBytes, Transparent);
    return read;
}

namespace {

// Ids: the skill buttons 0..7 and their count boxes 8..15 in the level's order.
constexpr uint8_t CountBox0 = SkillCount;
// With eight skills, Cancel is 16 and Confirm is 17, after the buttons 0..7 and the count boxes
// 8..15.
enum : uint8_t { Cancel = 2 * SkillCount, Confirm };

// The title, the skill buttons (keys 1..8), CANCEL and CONFIRM as polled, then
// the count boxes on the buttons, which only a button opens.
constexpr auto Table = [] {
    // Entry 0 is the title, 1..8 the buttons, 9 CANCEL, 10 CONFIRM and 11..18 the count boxes, 19
    // entries in all.
    std::array<ControlEntry, 3 + 2 * SkillCount> t{};
    t[0] = {.X = TitleX, .Y = TitleY, .Caption = Title};
    for (int i = 0; i < SkillCount; ++i) {
        const int16_t x = Skills[i].ButtonX;
        t[1 + i] = {.Id = static_cast<uint8_t>(i),
                    .Kind = ControlKind::Button,
                    .X = x,
                    .Y = 66,
                    .Width = 21,
                    .Height = 30,
                    .Keys = {static_cast<uint8_t>('1' + i)}};
        // DrawOnly: the box is drawn but typed into only when EditClickedCounts opens it.
        t[3 + SkillCount + i] = {.Id = static_cast<uint8_t>(CountBox0 + i),
                                 .Kind = ControlKind::TextBox,
                                 .X = static_cast<int16_t>(x + 4),
                                 .Y = 69,
                                 .Width = 13,
                                 .Height = 8,
                                 .Length = 2,
                                 .DrawOnly = true};
    }
    t[1 + SkillCount] = {.Id = Cancel,
                         .Kind = ControlKind::Button,
                         .X = 162,
                         .Y = 100,
                         .Width = 50,
                         .Height = 11,
                         .Caption = "CANCEL",
                         .Keys = {KeyEscape}};
    t[2 + SkillCount] = {.Id = Confirm,
                         .Kind = ControlKind::Button,
                         .X = 107,
                         .Y = 100,
                         .Width = 50,
                         .Height = 11,
                         .Caption = "CONFIRM",
                         .Keys = {KeyEnter}};
    return t;
}();

TextBox &CountOf(DialogControls &c, int skill) {
    return c[static_cast<uint8_t>(CountBox0 + skill)].Box;
}

void DrawTitleLine(const char *text) {
    DrawTextOpaque(TitleX, TitleY, ColLabelText, ColPanelFace, text);
}

// The pictures under the count boxes, or the skills' letters.
void DrawPictures(const std::vector<uint8_t> &block, bool picturesRead) {
    // The second icon variant lies SlotBytes further into the block than the first.
    const int variant = GraphicSetState.SkillIconVariant ? 1 : 0;
    for (int i = 0; i < SkillCount; ++i) {
        const Skill &s = Skills[i];
        const SkillPictureSlot &slot = SkillPictureSlots[i];
        const int at = slot.PictureOffset + variant * slot.SlotBytes;
        // The picture is drawn only when all of its Width*Height bytes lie inside the block;
        // otherwise the letters take its place.
        if (picturesRead && at + slot.Width * slot.Height <= SkillPictureBlockBytes) {
            PutImageTransparent(
                s.PictureX, s.PictureY, static_cast<int16_t>(s.PictureX + slot.Width - 1),
                static_cast<int16_t>(s.PictureY + slot.Height - 1), block.data() + at);
        } else {
            DrawText(static_cast<int16_t>(s.ButtonX + 5), 84, ColButtonCaption, s.Letters);
        }
    }
}

// One handled pass; true when CONFIRM or CANCEL ended the dialog.
bool Pass(DialogControls &c, uint8_t key) {
    UpdateControls(c, key);
    bool hover = false;
    // Each hovered button draws its name at NameX, and when none is hovered the padded NoName
    // blanks that spot.
    for (int i = 0; i < SkillCount; ++i) {
        if (c[static_cast<uint8_t>(i)].Button.Hover) {
            DrawTextOpaque(NameX, TitleY, ColLabelText, ColPanelFace, Skills[i].Name);
            hover = true;
        }
    }
    if (!hover) DrawTextOpaque(NameX, TitleY, ColLabelText, ColPanelFace, NoName);
    // Either button ends the loop, and EditSkills tells them apart afterwards by Confirm's
    // Clicked.
    return c[Confirm].Button.Clicked || c[Cancel].Button.Clicked;
}

// A skill whose button was clicked: its count is typed in place while the
// hint stands where the title was.
void EditClickedCounts(DialogControls &c) {
    for (int i = 0; i < SkillCount; ++i) {
        Button &button = c[static_cast<uint8_t>(i)].Button;
        if (!button.Clicked) continue;
        HideCursor();
        DrawTitleLine(EditHint);
        TextBoxReadNumber(CountOf(c, i));
        // Cleared so the same click does not reopen the box on the next turn.
        button.Clicked = 0;
        ShowCursor();
        // Requests a screen refresh after editing, since the hint has replaced the title line.
        DialogState.ScreenRefreshRequest = 1;
    }
}

void Store(DialogControls &c) {
    // A count box holds two digits, so the value is 0..99 before the mask to one byte.
    for (int i = 0; i < SkillCount; ++i)
        SetLevelWord(LevelImage, OffsetSkillCounts + 2 * i,
                     static_cast<uint16_t>(StrToInt(CountOf(c, i).Text, 2) & 0xFF));
}

} // namespace

void EditSkills() {
    std::vector<uint8_t> block;
    const bool picturesRead = ReadSkillPictures(block);
    DialogControls c = MakeControls(Table);
    for (int i = 0; i < SkillCount; ++i)
        CountOf(c, i).Text = IntToStr(LevelImage.Bytes[OffsetSkillCounts + 2 * i + 1], 2);
    DialogLoop loop{.Panel = {50, 50, 220, 65, nullptr}};
    RunDialog(loop, {.Draw =
                         [&] {
                             DrawControls(c);
                             DrawPictures(block, picturesRead);
                         },
                     .Pass = [&c](DialogLoop &l) { return Pass(c, l.Key); },
                     .Refresh = [] { DrawTitleLine(Title); },
                     .AfterTurn =
                         [&c] {
                             EditClickedCounts(c);
                             // Editing a count never ends the dialog.
                             return false;
                         }});
    // DialogCancelled is cleared only when CONFIRM ended the dialog.
    if (c[Confirm].Button.Clicked) {
        Store(c);
        DialogState.DialogCancelled = 0;
    }
}
