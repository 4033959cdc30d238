/*
 * Keeps the control panel's nine bar buttons, placed from Places and indexed by MenuButtonId.
 * MenuBarInit draws them first; each pass MenuBarUpdate polls them and MenuBarShortcut can mark a
 * click. MenuBarClickedButton then picks one button, RunMenuButton runs its menu, and
 * MenuBarClearClicks resets the flags, since a click stays set until then.
 */
#include "app/menu_bar.h"

#include "app/startup_state.h"
#include "dialogs/edit_menu.h"
#include "dialogs/general_features.h"
#include "dialogs/level_files_menu.h"
#include "dialogs/misc_menu.h"
#include "dialogs/part_browsers.h"
#include "dialogs/preferences.h"
#include "dialogs/quit_question.h"
#include "dialogs/skills.h"
#include "level/editor_state.h"
#include "platform/font.h"
#include "ui/button.h"
#include "ui/color_scheme.h"
#include "ui/dialog_state.h"
#include "ui/message_box.h"
#include "ui/pointer.h"

namespace {

Button MenuButtons[MenuButtonCount];

struct MenuButtonPlace {
    int16_t X, Y, Width, Height;
    const char *Caption;
    uint8_t Shortcut;
};

// Rows follow the MenuButtonId order, because the table is indexed by id.
const MenuButtonPlace Places[MenuButtonCount] = {
    {5, 165, 38, 12, "FILES", 'F'},     {5, 181, 38, 12, "PREFS", 'P'},
    {47, 165, 36, 12, "EDIT", 'E'},     {47, 181, 36, 12, "MISC", 'M'},
    {87, 165, 50, 12, "GENERAL", 'G'},  {87, 181, 50, 12, "SKILL #", 'S'},
    {141, 165, 50, 12, "TERRAIN", 'T'}, {141, 181, 50, 12, "OBJECTS", 'O'},
    {300, 164, 14, 30, "", 'X'},
};

// Polling order of the bar.
const int UpdateOrder[MenuButtonCount] = {MenuFiles,   MenuPrefs,   MenuEdit,
                                          MenuMisc,    MenuGeneral, MenuSkills,
                                          MenuObjects, MenuTerrain, MenuExit};

// Dispatch order: the latest clicked one runs.
const int DispatchOrder[MenuButtonCount] = {MenuExit,    MenuFiles,   MenuSkills,
                                            MenuEdit,    MenuMisc,    MenuPrefs,
                                            MenuGeneral, MenuTerrain, MenuObjects};

} // namespace

void MenuBarInit() {
    for (int i = 0; i < MenuButtonCount; ++i) {
        Button &b = MenuButtons[i];
        b = Button{};
        b.X = Places[i].X;
        b.Y = Places[i].Y;
        b.Width = Places[i].Width;
        b.Height = Places[i].Height;
        b.Caption = Places[i].Caption;
        ButtonInit(b);
    }
    // The EXIT button has an empty caption; its letters stand one above another at y 168, 174, 180
    // and 186.
    static const char *const letters[4] = {"E", "X", "I", "T"};
    for (int i = 0; i < 4; ++i)
        DrawText(305, static_cast<int16_t>(168 + 6 * i), ColButtonCaption, letters[i]);
}

void MenuBarUpdate() {
    for (int id : UpdateOrder)
        ButtonUpdate(MenuButtons[id]);
}

void MenuBarShortcut(uint8_t letter) {
    // The letter must match exactly, so a lowercase letter marks nothing.
    for (int i = 0; i < MenuButtonCount; ++i)
        if (Places[i].Shortcut == letter) MenuButtons[i].Clicked = 1;
}

// A later entry overwrites an earlier one: with FILES and OBJECTS both clicked, OBJECTS runs, and
// EXIT loses to any other click.
int MenuBarClickedButton() {
    int chosen = MenuNone;
    for (int id : DispatchOrder)
        if (MenuButtons[id].Clicked) chosen = id;
    return chosen;
}

void MenuBarClearClicks() {
    for (Button &b : MenuButtons)
        b.Clicked = 0;
}

// A nonzero CommandLinePack indexes the argument naming a pack; it is cleared before the menu
// runs, so the pack opens only once, and an index past the end passes a null name.
void RunFilesMenu() {
    const uint8_t argument = StartupState.CommandLinePack;
    if (argument == 0) {
        LevelFilesMenu();
        return;
    }
    StartupState.CommandLinePack = 0;
    const std::vector<std::string> &args = StartupState.CommandLineArguments;
    LevelFilesMenu(argument < args.size() ? &args[argument] : nullptr);
}

// Only EXIT can return true; MenuNone falls to the default and does nothing.
bool RunMenuButton(int menu) {
    switch (menu) {
    case MenuExit:
        return AskQuitQuestion();
    case MenuFiles:
        RunFilesMenu();
        break;
    case MenuSkills:
        EditSkills();
        break;
    case MenuEdit:
        EditMenu();
        break;
    case MenuMisc:
        MiscMenu();
        break;
    case MenuPrefs:
        EditPreferences();
        break;
    case MenuGeneral:
        EditGeneralFeatures();
        break;
    case MenuTerrain:
        SelectPieceToAdd();
        break;
    case MenuObjects:
        SelectObjectToAdd();
        break;
    default:
        break;
    }
    return false;
}
