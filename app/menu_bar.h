#pragma once
// The menu bar of the control panel: eight menu buttons and EXIT.
#include <cstdint>

enum MenuButtonId : int {
    MenuNone = -1,
    MenuFiles,
    MenuPrefs,
    MenuEdit,
    MenuMisc,
    MenuGeneral,
    MenuSkills,
    MenuTerrain,
    MenuObjects,
    MenuExit,
    MenuButtonCount
};

// Draws the buttons and the EXIT letters on the current surface.
void MenuBarInit();
// Polls the nine buttons in the bar's order.
void MenuBarUpdate();
// Alt+letter (capital F, P, E, M, G, S, O, T, X) acts as a click; others do nothing.
void MenuBarShortcut(uint8_t letter);
// The clicked button that runs: the latest in the order EXIT, FILES, SKILL #,
// EDIT, MISC, PREFS, GENERAL, TERRAIN, OBJECTS; MenuNone when none.
int MenuBarClickedButton();
void MenuBarClearClicks();
// The level files menu (FILES, Alt+F, and the pack named on the command line).
void RunFilesMenu();
// Runs the menu or dialog of a clicked button; true when the user confirmed
// quitting.
bool RunMenuButton(int menu);
