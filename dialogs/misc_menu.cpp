#include "dialogs/misc_menu.h"

#include <vector>

#include "dialogs/change_graphic_set.h"
#include "dialogs/editor_colors.h"
#include "dialogs/fast_screen_jump.h"
#include "dialogs/level_check_dialog.h"
#include "dialogs/utilization_dialog.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/poll.h"
#include "platform/video.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"

namespace {

enum MiscEntry : int { Jump, Colors, Usage, Graphics, Check, Cancel, EntryCount };

struct EntryPlace {
    int16_t X, Y, Width;
    const char *Caption;
    char Keys[2]; // the keys that act as a click; 0 for none
};

const EntryPlace Places[EntryCount] = {
    {165, 58, 110, "FAST SCREEN JUMP", {'j', 'J'}},
    {45, 73, 110, "EDITOR COLORS", {'c', 'C'}},
    // Only the lower-case u and the capital S.
    {165, 73, 110, "USAGE STATISTICS", {'u', 'S'}},
    {45, 88, 110, "CHANGE GRAPHICS", {'g', 'G'}},
    {165, 88, 110, "LEVEL CHECK", {'l', 'L'}},
    {130, 106, 60, "CANCEL", {0, 0}},
};
constexpr int16_t ButtonHeight = 11;
const int PollOrder[EntryCount] = {Cancel, Check, Graphics, Usage, Jump, Colors};

constexpr int16_t MenuX = 30, MenuY = 40, MenuWidth = 260, MenuHeight = 82;

constexpr int MenuBytes = (MenuWidth + 1) * (MenuHeight + 1);

struct MiscMenuState {
    DialogLoop Loop;
    Button Buttons[EntryCount];
    bool SetChanged;
    // The drawn menu while a dialog has it off the screen. Not the
    // DataFileBuffer: loading a graphic set works in that buffer, and a set
    // that fails to load and is then cancelled must not leave its bytes here.
    std::vector<uint8_t> Picture;
};

// The menu leaves the screen for a dialog that draws over the level view.
void TakeMenuOff(MiscMenuState &m) {
    m.Picture.resize(MenuBytes);
    GetImage(MenuX, MenuY, MenuX + MenuWidth, MenuY + MenuHeight, m.Picture.data());
    if (m.Loop.Panel.SavedScreen != nullptr)
        PutImage(MenuX, MenuY, MenuX + MenuWidth, MenuY + MenuHeight, m.Loop.Panel.SavedScreen);
}
void PutMenuBack(const MiscMenuState &m) {
    PutImage(MenuX, MenuY, MenuX + MenuWidth, MenuY + MenuHeight, m.Picture.data());
}

// One handled pass; true when the menu is to close.
bool Pass(MiscMenuState &m, uint8_t key) {
    for (int entry : PollOrder)
        ButtonUpdate(m.Buttons[entry]);
    if (key == KeyEscape) m.Buttons[Cancel].Clicked = 1;
    for (int entry = 0; entry < EntryCount; ++entry)
        for (char k : Places[entry].Keys)
            if (k != 0 && key == static_cast<uint8_t>(k)) m.Buttons[entry].Clicked = 1;

    Button *b = m.Buttons;
    if (b[Check].Clicked) {
        b[Check].Clicked = 0;
        TakeMenuOff(m);
        LevelCheckDialog();
        PutMenuBack(m);
        if (!DialogState.DialogCancelled) return true;
    }
    if (b[Graphics].Clicked) {
        b[Graphics].Clicked = 0;
        TakeMenuOff(m);
        ChangeGraphicSet();
        if (!DialogState.DialogCancelled) {
            m.SetChanged = true;
            return true;
        }
        PutMenuBack(m);
    }
    if (b[Colors].Clicked) {
        b[Colors].Clicked = 0;
        EditColors();
        if (!DialogState.DialogCancelled) return true;
    }
    // After the codec's failure screen the program ends: so does the menu.
    return b[Usage].Clicked || b[Jump].Clicked || b[Cancel].Clicked || TerminateRequest;
}

} // namespace

void MiscMenu() {
    MiscMenuState m{};
    m.Loop.Panel = {MenuX, MenuY, MenuWidth, MenuHeight, nullptr};
    DialogLoopOpen(m.Loop);
    DrawText(38, 45, ColLabelText, "CHOOSE ONE OF MISCELLANEOUS ACTIONS :");
    for (int i = 0; i < EntryCount; ++i) {
        const EntryPlace &p = Places[i];
        m.Buttons[i] = MakeButton(p.X, p.Y, p.Width, ButtonHeight, p.Caption);
        ButtonInit(m.Buttons[i]);
    }
    DialogState.DialogCancelled = 1;
    DialogLoopStart(m.Loop);
    RunDialogPasses(m.Loop, [&m](DialogLoop &l) { return Pass(m, l.Key); });

    HideCursor();
    Panel &panel = m.Loop.Panel;
    if (m.SetChanged) {
        // The picture under the menu shows the old set: the view is rendered anew.
        delete[] panel.SavedScreen;
        panel.SavedScreen = nullptr;
    } else {
        PanelClose(panel);
    }
    if (!TerminateRequest) {
        if (m.Buttons[Usage].Clicked) UtilizationDialog();
        if (m.Buttons[Jump].Clicked) FastScreenJump();
    }
    if (m.SetChanged) {
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
    }
    MouseState.MouseMinX = m.Loop.SavedMinX;
    MouseState.MouseMaxX = m.Loop.SavedMaxX;
    DialogState.ScreenRefreshRequest = 1;
}
