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
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"

namespace {

struct MenuEntry {
    Button Control;
    char Key; // upper case; 0 for none
    void (*Action)();
};

// Runs the menu until CANCEL, a completed action or the end of the program.
void RunMenu() {
    DialogLoop loop{};
    loop.Panel = {80, 17, 159, 125, nullptr};
    DialogLoopOpen(loop);
    DrawText(91, 25, ColLabelText, "LEVEL FILES ACTION MENU");
    DrawHLine(33, 91, 228, ColLabelText);
    DrawText(91, 90, ColLabelText, "-----------------------");
    MenuEntry entries[] = {
        {MakeButton(94, 41, 130, 12, "LOAD LEVEL FROM PACK"), 'L', LoadLevelFromPack},
        {MakeButton(94, 56, 130, 12, "STORE LEVEL IN PACK"), 'S', StoreLevelInPack},
        {MakeButton(90, 73, 138, 11, "REMOVE LEVEL FROM PACK"), 'R', RemoveLevelFromPack},
        {MakeButton(93, 95, 132, 11, "LOAD LEVEL DIRECTLY"), 'D', LoadLevelDirectly},
        {MakeButton(93, 109, 132, 11, "SAVE LEVEL DIRECTLY"), 'V', SaveLevelDirectly},
    };
    Button cancel = MakeButton(130, 126, 58, 11, " CANCEL ");
    for (MenuEntry &e : entries)
        ButtonInit(e.Control);
    ButtonInit(cancel);
    DialogState.DialogCancelled = 1;
    EditorState.LevelLoaded = 0;
    DialogLoopStart(loop);
    bool done = false;
    while (!done) {
        if (!DialogLoopPass(loop)) continue;
        for (MenuEntry &e : entries)
            ButtonUpdate(e.Control);
        ButtonUpdate(cancel);
        const uint8_t key = loop.Key;
        const char upper =
            key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : static_cast<char>(key);
        if (key == KeyEscape) cancel.Clicked = 1;
        for (MenuEntry &e : entries)
            if (upper == e.Key) e.Control.Clicked = 1;
        for (MenuEntry &e : entries) {
            if (!e.Control.Clicked) continue;
            e.Control.Clicked = 0;
            e.Action();
            if (DialogState.DialogCancelled == 0 || TerminateRequest) {
                done = true;
                break;
            }
        }
        if (cancel.Clicked) done = true;
        DialogLoopPassDone(loop);
    }
    DialogLoopClose(loop);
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
    } else if (!TerminateRequest) {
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
    if (picture != SpecialPictureStatus::None && picture != SpecialPictureStatus::Loaded &&
        !TerminateRequest)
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
    if (EditorState.LevelLoaded && !TerminateRequest) {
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
