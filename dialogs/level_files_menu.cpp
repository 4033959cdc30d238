#include "dialogs/level_files_menu.h"

#include "dialogs/direct_file_dialogs.h"
#include "gfx/extended_picture.h"
#include "gfx/graphic_set.h"
#include "level/direct_files.h"
#include "level/editor_state.h"
#include "level/level_history.h"
#include "level/level_image.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

namespace {

enum : uint8_t {
    LoadFromPack,
    StoreInPack,
    RemoveFromPack,
    LoadDirectly,
    SaveDirectly,
    Cancel,
};

constexpr ControlEntry MenuButton(uint8_t id, int16_t x, int16_t y, int16_t width, int16_t height,
                                  const char *caption, uint8_t key) {
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = x,
            .Y = y,
            .Width = width,
            .Height = height,
            .Caption = caption,
            .Keys = {key, static_cast<uint8_t>(key - 'A' + 'a')}};
}

constexpr ControlEntry Table[] = {
    {.X = 91, .Y = 25, .Caption = "LEVEL FILES ACTION MENU"},
    {.X = 91, .Y = 90, .Caption = "-----------------------"},
    MenuButton(LoadFromPack, 94, 41, 130, 12, "LOAD LEVEL FROM PACK", 'L'),
    MenuButton(StoreInPack, 94, 56, 130, 12, "STORE LEVEL IN PACK", 'S'),
    MenuButton(RemoveFromPack, 90, 73, 138, 11, "REMOVE LEVEL FROM PACK", 'R'),
    MenuButton(LoadDirectly, 93, 95, 132, 11, "LOAD LEVEL DIRECTLY", 'D'),
    MenuButton(SaveDirectly, 93, 109, 132, 11, "SAVE LEVEL DIRECTLY", 'V'),
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 130,
     .Y = 126,
     .Width = 58,
     .Height = 11,
     .Caption = " CANCEL ",
     .Keys = {KeyEscape}},
};

// By Id, the action of each button above CANCEL.
void (*const Actions[])() = {LoadLevelFromPack, StoreLevelInPack, RemoveLevelFromPack,
                             LoadLevelDirectly, SaveLevelDirectly};

void DrawMenu(DialogControls &c) {
    DrawControls(c);
    // The title's line is a row lower than a label's underline.
    DrawHLine(33, 91, 228, ColLabelText);
}

// One handled pass: the clicked actions run in the table's order while the
// menu stays under their panels; true when one of them was done or CANCEL
// was clicked.
bool MenuPass(DialogControls &c, uint8_t key) {
    UpdateControls(c, key);
    for (uint8_t id = LoadFromPack; id < Cancel; ++id) {
        Button &b = c[id].Button;
        if (!b.Clicked) continue;
        b.Clicked = 0;
        Actions[id]();
        if (DialogState.DialogCancelled == 0) return true;
    }
    return c[Cancel].Button.Clicked != 0;
}

// Runs the menu until CANCEL, a completed action or the end of the program.
void RunMenu() {
    DialogControls c = MakeControls(Table);
    EditorState.LevelLoaded = 0;
    DialogLoop loop{.Panel = {80, 17, 159, 125, nullptr}};
    RunDialog(loop, {.Draw = [&c] { DrawMenu(c); },
                     .Pass = [&c](DialogLoop &l) { return MenuPass(c, l.Key); }});
}

// The notice for an extended set (byte 29) whose picture file cannot be used.
void ShowSpecialPictureFailure(uint8_t extendedSetNumber) {
    const std::string set = std::to_string(extendedSetNumber - 1);
    ShowMessageBox(70, 45, 180, 75,
                   "\rTHIS LEVEL USES EXTENDED\r\rGRAPHIC SET #" + set + " . ITS FILE\r\rVGASPEC" +
                       set + ".DAT\r\rCOULD NOT BE READ.");
}

} // namespace

void UseLevelGraphicSet() {
    const uint8_t n = LevelImage.Bytes[OffsetGraphicSetNumber + 1];
    if (GraphicSetPresent(n) && LoadGraphicSet(n, TerrainImages, ObjectImages, DataFileBuffer)) {
        GraphicSetState.CurrentGraphicSet = static_cast<uint8_t>(n % 10);
        ApplySetPalette();
    } else {
        ShowMessageBox(70, 30, 180, 95,
                       "\rCOULD NOT OPEN GRAPHICS\r\rFILES REQUIRED TO DISPLAY\r\rNEW LOADED "
                       "LEVEL CORRECTLY.\r\r\rDRAVOLI WILL USE CURRENT\r\rGRAPHICS SET.");
    }
}

void AfterLevelLoaded() {
    PackTerrainList(LevelImage);
    UseLevelGraphicSet();
    // A start beyond 32767 reads as negative: the view cannot go left of 0.
    int viewX = static_cast<int16_t>(GetLevelWord(LevelImage, OffsetScreenStart));
    viewX = viewX < 0 ? 0 : viewX / 8 * 8;
    EditorState.ViewX = static_cast<int16_t>(viewX > ViewXMax ? ViewXMax : viewX);
    // The extended set's picture is read afresh: its file may have come or changed.
    const uint8_t extended = LevelImage.Bytes[OffsetExtendedSetNumber + 1];
    const SpecialPictureStatus picture = LoadSpecialPicture(extended);
    if (picture != SpecialPictureStatus::None && picture != SpecialPictureStatus::Loaded)
        ShowSpecialPictureFailure(extended);
    EditorState.LevelRenderRequest = 1;
    EditorState.DropSelectionRequest = 1;
}

namespace {

// The pack LoadLevelFromPack opens without asking (once), or none.
bool PackGiven = false;
const std::string *GivenPackName = nullptr;

void RunFilesMenu(bool given, const std::string *packName) {
    const int16_t minX = MouseState.MouseMinX;
    const int16_t maxX = MouseState.MouseMaxX;
    MouseState.MouseMinX = 0;
    MouseState.MouseMaxX = 319;
    if (!given) {
        RunMenu();
    } else {
        EditorState.LevelLoaded = 0;
        PackGiven = true;
        GivenPackName = packName;
        LoadLevelFromPack();
    }
    if (EditorState.LevelLoaded) {
        AfterLevelLoaded();
        // As the editor now shows it (an end mark inside the terrain list is moved).
        MarkLevelSaved(LevelImage);
    }
    MouseState.MouseMinX = minX;
    MouseState.MouseMaxX = maxX;
    DialogState.ScreenRefreshRequest = 1;
}

} // namespace

void LevelFilesMenu() {
    RunFilesMenu(false, nullptr);
}

void LevelFilesMenu(const std::string *packName) {
    RunFilesMenu(true, packName);
}

bool TakeGivenPack(std::string &name, bool &available) {
    if (!PackGiven) return false;
    PackGiven = false;
    available = GivenPackName != nullptr;
    if (available) name = *GivenPackName;
    GivenPackName = nullptr;
    return true;
}
