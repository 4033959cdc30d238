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
#include "platform/video.h"
#include "ui/color_scheme.h"
#include "ui/control_table.h"
#include "ui/cursor.h"
#include "ui/dialog_loop.h"
#include "ui/dialog_state.h"

namespace {

enum MiscEntry : uint8_t { Jump, Colors, Usage, Graphics, Check, Cancel };

constexpr ControlEntry Entry(MiscEntry id, int16_t x, int16_t y, const char *caption, char lower,
                             char upper) {
    return {.Id = id,
            .Kind = ControlKind::Button,
            .X = x,
            .Y = y,
            .Width = 110,
            .Height = 11,
            .Caption = caption,
            .Keys = {static_cast<uint8_t>(lower), static_cast<uint8_t>(upper)}};
}

// The title, then the buttons in the order they are polled.
constexpr ControlEntry Table[] = {
    {.X = 38, .Y = 45, .Caption = "CHOOSE ONE OF MISCELLANEOUS ACTIONS :"},
    {.Id = Cancel,
     .Kind = ControlKind::Button,
     .X = 130,
     .Y = 106,
     .Width = 60,
     .Height = 11,
     .Caption = "CANCEL",
     .Keys = {KeyEscape}},
    Entry(Check, 165, 88, "LEVEL CHECK", 'l', 'L'),
    Entry(Graphics, 45, 88, "CHANGE GRAPHICS", 'g', 'G'),
    // Only the lower-case u and the capital S.
    Entry(Usage, 165, 73, "USAGE STATISTICS", 'u', 'S'),
    Entry(Jump, 165, 58, "FAST SCREEN JUMP", 'j', 'J'),
    Entry(Colors, 45, 73, "EDITOR COLORS", 'c', 'C'),
};

constexpr int16_t MenuX = 30, MenuY = 40, MenuWidth = 260, MenuHeight = 82;

constexpr int MenuBytes = (MenuWidth + 1) * (MenuHeight + 1);

struct MiscMenuState {
    DialogLoop Loop;
    DialogControls Controls;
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
    DialogControls &c = m.Controls;
    UpdateControls(c, key);
    if (c[Check].Button.Clicked) {
        c[Check].Button.Clicked = 0;
        TakeMenuOff(m);
        LevelCheckDialog();
        PutMenuBack(m);
        if (!DialogState.DialogCancelled) return true;
    }
    if (c[Graphics].Button.Clicked) {
        c[Graphics].Button.Clicked = 0;
        TakeMenuOff(m);
        ChangeGraphicSet();
        if (!DialogState.DialogCancelled) {
            m.SetChanged = true;
            return true;
        }
        PutMenuBack(m);
    }
    if (c[Colors].Button.Clicked) {
        c[Colors].Button.Clicked = 0;
        EditColors();
        if (!DialogState.DialogCancelled) return true;
    }
    return c[Usage].Button.Clicked || c[Jump].Button.Clicked || c[Cancel].Button.Clicked;
}

} // namespace

// The menu closes itself: after a change of set the new view stays where
// the menu was, and the statistics or the screen jump open before the editor
// redraws.
void MiscMenu() {
    MiscMenuState m{};
    m.Loop.Panel = {MenuX, MenuY, MenuWidth, MenuHeight, nullptr};
    m.Controls = MakeControls(Table);
    DialogLoopOpen(m.Loop);
    DrawControls(m.Controls);
    DialogLoopStart(m.Loop);
    RunDialogTurns(m.Loop, {.Pass = [&m](DialogLoop &l) { return Pass(m, l.Key); }});

    HideCursor();
    Panel &panel = m.Loop.Panel;
    if (m.SetChanged) {
        // The picture under the menu shows the old set: the view is rendered anew.
        delete[] panel.SavedScreen;
        panel.SavedScreen = nullptr;
    } else {
        PanelClose(panel);
    }
    if (m.Controls[Usage].Button.Clicked) UtilizationDialog();
    if (m.Controls[Jump].Button.Clicked) FastScreenJump();
    if (m.SetChanged) {
        EditorState.LevelRenderRequest = 1;
        EditorState.DropSelectionRequest = 0;
    }
    MouseState.MouseMinX = m.Loop.SavedMinX;
    MouseState.MouseMaxX = m.Loop.SavedMaxX;
    DialogState.ScreenRefreshRequest = 1;
}
