#include "dialogs/skills.h"

#include <vector>

#include "gfx/graphic_set.h"
#include "level/level_image.h"
#include "platform/data_file_layout.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/numbers.h"
#include "ui/text_box.h"

namespace {

constexpr uint8_t Transparent = 255;

constexpr int16_t TitleX = 56;
constexpr int16_t TitleY = 56;
constexpr int16_t NameX = 212;
constexpr const char *Title = "PRESS BUTTON TO EDIT # OF ...";
constexpr const char *NoName = "...     ";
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
static_assert(sizeof Skills / sizeof Skills[0] == SkillCount);

} // namespace

bool ReadSkillPictures(std::vector<uint8_t> &block) {
    block.assign(SkillPictureBlockBytes, Transparent);
    FileOpen(DataFileName, 0);
    if (FileResult == FileFailed) return false;
    const uint16_t handle = FileResult;
    FileSeek(handle, SkillPicturesOffset, 0);
    bool read = FileResult != FileFailed;
    if (read) {
        FileRead(handle, SkillPictureBlockBytes, block.data());
        read = FileResult == SkillPictureBlockBytes;
    }
    FileClose(handle);
    if (!read) block.assign(SkillPictureBlockBytes, Transparent);
    return read;
}

namespace {

struct Controls {
    Button SkillButtons[SkillCount];
    TextBox Counts[SkillCount];
    Button Cancel;
    Button Confirm;
};

void DrawTitleLine(const char *text) {
    DrawTextOpaque(TitleX, TitleY, ColLabelText, ColPanelFace, text);
}

void DrawDialog(Controls &c, const std::vector<uint8_t> &block, bool picturesRead) {
    DrawText(TitleX, TitleY, ColLabelText, Title);
    const int variant = GraphicSetState.SkillIconVariant ? 1 : 0;
    for (int i = 0; i < SkillCount; ++i) {
        const Skill &s = Skills[i];
        c.SkillButtons[i] = Button{s.ButtonX, 66, 21, 30, "", 0, 0, 0, 0, 0};
        ButtonInit(c.SkillButtons[i]);
        const uint8_t count = LevelImage.Bytes[OffsetSkillCounts + 2 * i + 1];
        c.Counts[i] = TextBox{TextModeDigits,
                              0,
                              static_cast<int16_t>(s.ButtonX + 4),
                              69,
                              13,
                              8,
                              2,
                              2,
                              IntToStr(count, 2),
                              0,
                              0,
                              0,
                              0};
        TextBoxDraw(c.Counts[i]);
        const SkillPictureSlot &slot = SkillPictureSlots[i];
        const int at = slot.PictureOffset + variant * slot.SlotBytes;
        if (picturesRead && at + slot.Width * slot.Height <= SkillPictureBlockBytes) {
            PutImageTransparent(
                s.PictureX, s.PictureY, static_cast<int16_t>(s.PictureX + slot.Width - 1),
                static_cast<int16_t>(s.PictureY + slot.Height - 1), block.data() + at);
        } else {
            DrawText(static_cast<int16_t>(s.ButtonX + 5), 84, ColButtonCaption, s.Letters);
        }
    }
    c.Cancel = Button{162, 100, 50, 11, "CANCEL", 0, 0, 0, 0, 0};
    c.Confirm = Button{107, 100, 50, 11, "CONFIRM", 0, 0, 0, 0, 0};
    ButtonInit(c.Cancel);
    ButtonInit(c.Confirm);
}

// One handled pass; true when CONFIRM or CANCEL ended the dialog.
bool Pass(Controls &c, uint8_t key) {
    if (DialogState.ScreenRefreshRequest) DrawTitleLine(Title);
    bool hover = false;
    for (int i = 0; i < SkillCount; ++i) {
        ButtonUpdate(c.SkillButtons[i]);
        if (c.SkillButtons[i].Hover) {
            DrawTextOpaque(NameX, TitleY, ColLabelText, ColPanelFace, Skills[i].Name);
            hover = true;
        }
    }
    ButtonUpdate(c.Cancel);
    ButtonUpdate(c.Confirm);
    if (key == KeyEscape) c.Cancel.Clicked = 1;
    if (key == KeyEnter) c.Confirm.Clicked = 1;
    if (key >= '1' && key < '1' + SkillCount) c.SkillButtons[key - '1'].Clicked = 1;
    if (!hover) DrawTextOpaque(NameX, TitleY, ColLabelText, ColPanelFace, NoName);
    return c.Confirm.Clicked || c.Cancel.Clicked;
}

// A skill whose button was clicked: its count is typed in place while the
// hint stands where the title was.
void EditClickedCounts(Controls &c) {
    for (int i = 0; i < SkillCount; ++i) {
        if (!c.SkillButtons[i].Clicked) continue;
        HideCursor();
        DrawTitleLine(EditHint);
        TextBoxReadNumber(c.Counts[i]);
        c.SkillButtons[i].Clicked = 0;
        ShowCursor();
        DialogState.ScreenRefreshRequest = 1;
    }
}

void Store(const Controls &c) {
    for (int i = 0; i < SkillCount; ++i)
        SetLevelWord(LevelImage, OffsetSkillCounts + 2 * i,
                     static_cast<uint16_t>(StrToInt(c.Counts[i].Text, 2) & 0xFF));
}

} // namespace

void EditSkills() {
    std::vector<uint8_t> block;
    const bool picturesRead = ReadSkillPictures(block);
    DialogLoop loop{};
    loop.Panel = {50, 50, 220, 65, nullptr};
    DialogLoopOpen(loop);
    Controls c{};
    DrawDialog(c, block, picturesRead);
    DialogLoopStart(loop);
    bool done = false;
    while (!done) {
        if (DialogLoopPass(loop)) {
            done = Pass(c, loop.Key);
            DialogLoopPassDone(loop);
        }
        EditClickedCounts(c);
    }
    DialogLoopClose(loop);
    if (c.Confirm.Clicked) {
        Store(c);
        DialogState.DialogCancelled = 0;
    }
}
